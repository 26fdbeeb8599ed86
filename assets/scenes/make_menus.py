#!/usr/bin/env python3
"""Writes the title scene Face_01.json and the menu scene Menu_01.json beside this file.

Everything that matters lies within x -11..11 (the narrowest view, 4:3, is 22.5 units wide); the
cave frame and the background colour reach past 21:9, so wider screens see more cave, never void."""
import json
import os
import random

import run_objects

HERE = os.path.dirname(os.path.abspath(__file__))
UI_WHITE = "#e8e6e3"
UI_GREY = "#9b98a6"
GOLD = "#f2c230"
DARK = "#17141f"


def camera():
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "backgroundColor": DARK}, {"type": "DigitalGlitch"},
                           {"type": "AnalogGlitch"}]}


def cave_frame(seed, clear=()):
    """Rock along the top and the bottom of the view, 48 columns wide, with a ragged inner edge;
    the cells in clear, (column, row) pairs, stay open."""
    rnd = random.Random(seed)
    tiles = "#ABC"
    left, width, top = -24, 48, 8
    rows = []
    for y in range(top, -10, -1):
        row = []
        for x in range(width):
            t = tiles[rnd.randrange(4)]
            if y == 8 or y <= -8:
                row.append(t)
            elif y == 7:
                row.append(t if rnd.random() < 0.55 else ".")
            elif y == 6:
                row.append(t if row_above(rows, x) and rnd.random() < 0.25 else ".")
            elif y == -7:
                row.append(t if rnd.random() < 0.35 else ".")
            else:
                row.append(".")
        for x, cy in clear:
            if cy == y:
                row[x - left] = "."
        rows.append("".join(row))
    return {"name": "CaveFrame", "components": [
        {"type": "Tilemap", "rows": rows, "left": left, "top": top, "sortingOrder": -10,
         "legend": ["#=rock_1", "A=rock_0", "B=rock_3", "C=rock_2"]},
        {"type": "TilemapRenderer"}]}


def row_above(rows, x):
    return rows and rows[-1][x] != "."


def sprite(name, pic, pos, order=0, anim=None, color=None):
    comps = [{"type": "SpriteRenderer", "sprite": pic, "sortingOrder": order}]
    if color:
        comps[0]["color"] = color
    if anim:
        comps.append({"type": "Animator", "controller": anim})
    return {"name": name, "position": [pos[0], pos[1], 0], "components": comps}


def with_notice(obj):
    """A label that shows "NO AD READY, TRY AGAIN SOON" for a moment when no ad is ready."""
    obj["components"].append({"type": "NoAdNotice"})
    return obj


def text(name, s, pos, scale=2, color=UI_WHITE, align=1, order=12):
    return {"name": name, "position": [pos[0], pos[1], 0],
            "components": [{"type": "WorldText", "text": s, "color": color, "fontScale": scale,
                            "sortingOrder": order, "alignX": align}]}


def overlay(block_in):
    """The transition's canvas: the block, the to-play picture above it and, where the scene opens
    with the block fading out, the BlockIn. It starts covered where it fades out."""
    children = [
        {"name": "Block", "components": [
            {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "UiImage", "color": [0.043, 0.039, 0.071, 1 if block_in else 0]}]},
        {"name": "ToPlay", "active": False, "components": [
            {"type": "UiRect", "sizeDelta": [64, 64], "anchoredPosition": [0, 12]},
            {"type": "UiImage", "sprite": "hero_run_0", "raycastTarget": False},
            {"type": "Animator", "controller": "ToPlay"}],
         "children": [{"name": "Text", "components": [
             {"type": "UiRect", "sizeDelta": [240, 16], "anchoredPosition": [0, -46]},
             {"type": "UiText", "text": "GET READY", "fontScale": 2, "alignX": 1, "alignY": 1, "wrap": False,
              "color": UI_WHITE},
             {"type": "Animator", "controller": "ToPlayText"}]},
             # A miner's tip typed out while the run loads.
             {"name": "Tip", "components": [
                 {"type": "UiRect", "sizeDelta": [340, 10], "anchoredPosition": [0, -72]},
                 {"type": "UiText", "fontScale": 1, "alignX": 1, "alignY": 1, "wrap": False, "color": UI_GREY},
                 {"type": "LoadingTip", "textName": "miner_lines", "label": "Overlay/ToPlay/Tip"}]}]},
    ]
    if block_in:
        children.append({"name": "BlockIn", "components": [{"type": "BlockIn"}]})
    return {"name": "Overlay", "active": block_in,
            # The narrowest view as reference: whole canvas pixels, so the tip's small font reads at 4:3.
            "components": [{"type": "Canvas", "referenceResolution": [360, 270], "sortingOrder": 100}],
            "children": children}


def transition():
    return {"name": "SceneTransitionManager", "components": [
        {"type": "SceneTransitionManager", "Block": "Overlay/Block", "digitalGlitch": "Main Camera",
         "analogGlitch": "Main Camera", "ToPalyAnim": "Overlay/ToPlay"}]}


def face():
    objects = [
        camera(),
        # The hero stands on the floor beside the bomb, with no rock step under its feet.
        cave_frame(11, clear=[(-1, -7)]),
        sprite("Title", "title_text", (0, 2.6), order=5),
        sprite("Hero", "hero_idle_0", (-1.0, -7.0), order=5, anim="TitleHero"),
        sprite("Bomb", "title_bomb", (0.6, -6.375), order=5),
        sprite("TapToStart", "title_tap", (0, -2.4), order=5, anim="TitleBlink"),
        {"name": "mStart", "components": [{"type": "mStart"}]},
        overlay(False),
        transition(),
    ]
    return {"objects": objects}


def button(page_path, name, pos, label, small=False):
    half = [1.75, 0.75] if small else [3.5, 0.75]
    return {"name": name, "position": [pos[0], pos[1], 0],
            "components": [
                {"type": "SpriteRenderer", "sprite": "menu_button_small" if small else "menu_button",
                 "sortingOrder": 10},
                {"type": "MouseOver", "Pos": page_path + "/" + name, "checkMouseArea": half},
                {"type": "ButtonInSence", "interactable": True},
                {"type": "ButtonFeedback"}],
            "children": [text("Label", label, (0, 0), order=11)]}


def page(name, menu_id, bar_x, bar_y, items):
    path = "Pages/" + name
    buttons, children = [], []
    for it in items:
        if it[0] == "button":
            _, bname, pos, label, *rest = it
            children.append(button(path, bname, pos, label, small=bool(rest and rest[0])))
            buttons.append(path + "/" + bname)
        else:
            children.append(it[1])
    return {"name": name, "components": [
        {"type": "UI_Item", "MenuID": menu_id, "buttons": buttons, "L_Bar_POS_W": [-bar_x, bar_y],
         "R_Bar_POS_W": [bar_x, bar_y]}], "children": children}


def menu():
    main = page("Main", 0, 4.6, -0.8, [
        ("button", "Start_Button", (0, 2.4), "START"),
        ("button", "Store_Button", (0, 0.8), "STORE"),
        ("button", "settingButton", (0, -0.8), "SETTINGS"),
        ("button", "Money_WatchAds_Button", (0, -2.4), "GET $200"),
        ("button", "QUIT_Button", (0, -4.0), "QUIT"),
    ])
    settings = page("Settings", 1, 7.4, -0.2, [
        ("text", text("Header", "SETTINGS", (0, 2.6), color=GOLD)),
        ("button", "Sound_Button", (-1.6, 0.8), "SOUND"),
        ("text", text("Sound_Button_TEXT", "100%", (4.4, 0.8))),
        ("button", "Hard_Button", (-1.6, -0.8), "ENEMIES"),
        ("text", text("Hard_Button_TEXT", "||", (4.4, -0.8))),
        ("button", "backButton", (0, -2.8), "BACK"),
    ])
    ads = page("WatchAds", 2, 8.6, -0.2, [
        ("text", text("Question", "WATCH AN AD FOR $200?", (0, 1.6))),
        # Says so for a moment when YES finds no ad ready.
        ("text", with_notice(text("Note", "THE MONEY GOES STRAIGHT TO YOUR SAVINGS", (0, 0.4), scale=1,
                                  color=UI_GREY))),
        ("button", "WatchAds_YES_Button", (-2.4, -1.4), "YES", True),
        ("button", "WatchAds_NO_Button", (2.4, -1.4), "NO", True),
    ])
    play = page("PlayMode", 3, 4.6, -0.2, [
        ("text", text("Header", "WHERE TO?", (0, 2.6), color=GOLD)),
        ("button", "play_CAVE_Button", (0, 0.8), "CAVE RUN"),
        ("button", "play_TEST_Button", (0, -0.8), "PLAYTEST"),
        ("button", "play_MODE_BACK_Button", (0, -2.8), "BACK"),
    ])
    pages = {"name": "Pages", "position": [0, -0.8, 0], "children": [main, settings, ads, play]}
    # Bar_L and Bar_R start where the main page keeps them.
    bars = [sprite("Bar_L", "menu_bar", (-4.6, -1.6), order=8), sprite("Bar_R", "menu_bar", (4.6, -1.6), order=8)]
    ui = {"name": "Menu", "components": [{
        "type": "UI_Manager", "bar_L": "Bar_L", "bar_R": "Bar_R",
        "uI_Items": ["Pages/Main", "Pages/Settings", "Pages/WatchAds", "Pages/PlayMode"],
        "QUIT_Button": "Pages/Main/QUIT_Button", "settingButton": "Pages/Main/settingButton",
        "backButton": "Pages/Settings/backButton", "Money_WatchAds_Button": "Pages/Main/Money_WatchAds_Button",
        "WatchAds_NO_Button": "Pages/WatchAds/WatchAds_NO_Button",
        "WatchAds_YES_Button": "Pages/WatchAds/WatchAds_YES_Button", "Start_Button": "Pages/Main/Start_Button",
        "Store_Button": "Pages/Main/Store_Button", "play_CAVE_Button": "Pages/PlayMode/play_CAVE_Button",
        "play_TEST_Button": "Pages/PlayMode/play_TEST_Button",
        "play_MODE_BACK_Button": "Pages/PlayMode/play_MODE_BACK_Button",
        "Sound_Button": "Pages/Settings/Sound_Button", "Hard_Button": "Pages/Settings/Hard_Button",
        "Sound_Button_TEXT": "Pages/Settings/Sound_Button_TEXT",
        "Hard_Button_TEXT": "Pages/Settings/Hard_Button_TEXT"}]}
    counters = {"name": "Counters", "children": [
        # World labels are centred on their object: room for seven digits right of each icon.
        sprite("BombIcon", "hud_bomb", (-10.3, 6.3), order=12),
        text("BombNum_Text", "0", (-8.6, 6.3), scale=1),
        sprite("MoneyIcon", "hud_coin", (6.6, 6.3), order=12),
        text("MyMoney_Text", "0", (8.6, 6.3), scale=1),
    ]}
    objects = [
        {"name": "Save", "components": [{"type": "Save"}]},
        {"name": "HardSendManager", "components": [{"type": "HardSendManager"}]},
        camera(),
        cave_frame(23),
        sprite("Title", "title_text", (0, 4.9), order=5),
        counters,
        {"name": "MainMenu_UI", "components": [{"type": "MainMenu_UI", "BombNum_Text": "Counters/BombNum_Text",
                                                "MyMoney_Text": "Counters/MyMoney_Text"}]},
        pages,
        *bars,
        ui,
        {"name": "DialogueManager", "components": [{"type": "DialogueManager"}]},
        *run_objects.quit_page(),
        overlay(True),
        transition(),
    ]
    return {"objects": objects}


def exit_door(pos):
    """The test level's exit back to the menu; pos is half a tile above the floor it stands on,
    where the hero's box covers it."""
    return {"name": "PlayTest_SaveDoor", "position": [pos[0], pos[1], 0], "components": [
        {"type": "SpriteRenderer", "sprite": "door_exit", "sortingOrder": 1},
        {"type": "PlayTest_SaveDoor"}]}


def write(name, doc):
    with open(os.path.join(HERE, name + ".json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("Face_01", face())
    write("Menu_01", menu())
