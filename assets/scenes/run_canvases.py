"""The canvases of a run, written as templates that every level scene ("PlayTest" and the caves)
places: the heads-up canvas (UICanvas), the end screen with its five pages (EndCanvas), the back
button's pause page (PauseCanvas), the touch controls (ControlCanvas) and the boss bar (BossHP_UI).
make_run_canvases.py writes them; run_objects.py places them and wires the run's managers to them.

References inside a canvas are paths from its own root ("StackBomb_Skill/CD_UI"); the scene's
objects name them from the copy's name ("UICanvas/StackBomb_Skill/CD_UI"). Canvases work in a
360 x 270 reference area, the narrowest view (4:3): one canvas pixel is one picture pixel at every
aspect, so the pixel font stays whole, and wider screens only add room at the sides. The touch
buttons sit low in the corners, so the HUD keeps to the top.
"""

UI_DARK = [0.04, 0.04, 0.07, 0.6]
UI_TEXT = "#e8e6e3"
UI_GREY = "#9b98a6"
GOLD = "#f2c230"
RED = "#ff9a8c"
GREEN = "#8fe39a"
CANVAS_SIZE = [360, 270]

def rect(anchor, pivot, size, pos=(0, 0), anchor_max=None):
    return {"type": "UiRect", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)}


def image(sprite=None, color=None, hit=False):
    c = {"type": "UiImage", "raycastTarget": hit}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    return c


def text(value, scale=2, color=UI_TEXT, align_x=0, align_y=1):
    return {"type": "UiText", "text": value, "fontScale": scale, "color": color, "alignX": align_x,
            "alignY": align_y, "wrap": False}


def icon(name, sprite, pos, anchor=(0, 0.5)):
    # 8 x 8 art at twice its size: the same pixel as the font at scale 2.
    return {"name": name, "components": [rect(anchor, (0, 0.5), (16, 16), pos), image(sprite)]}


def with_notice(obj):
    """A label that says for a moment that no ad is ready; short, to fit the 4:3 panel at scale 2."""
    obj["components"].append({"type": "NoAdNotice", "text": "NO AD READY, TRY LATER"})
    return obj


def label(name, value, pos, size, anchor=(0, 0.5), pivot=(0, 0.5), scale=2, color=UI_TEXT, align_x=0):
    return {"name": name, "components": [rect(anchor, pivot, size, pos), text(value, scale, color, align_x)]}


def counter(name, sprite, label_name, x, width):
    """An icon with its number, inside a plate."""
    return [icon(name + "Icon", sprite, (x, 0)), label(label_name, "0", (x + 19, 0), (width, 14))]


def plate(name, anchor, pivot, size, pos, children):
    return {"name": name, "components": [rect(anchor, pivot, size, pos), image(color=UI_DARK)],
            "children": children}


def skill_button(name, sprite, y):
    return {"name": name, "components": [
        rect((1, 1), (1, 1), (32, 32), (-4, y)), image("button_back", [1, 1, 1, 0.6], hit=True),
        {"type": "UiButton"}],
        "children": [
            {"name": "Icon", "components": [rect((0.5, 0.5), (0.5, 0.5), (16, 16)), image(sprite)]},
            # The timer bar beside the button; it shows how long a bought skill lasts.
            {"name": "CD_UI", "components": [rect((0, 0.5), (1, 0.5), (3, 26), (-2, 0)), image(color=UI_DARK)],
             "children": [{"name": "Fill", "components": [
                 rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)), image(color=GOLD),
                 # Empty until a skill is bought; while it lasts its timer shrinks the bar from the top.
                 {"type": "UIfit", "parent_Rect": "%s/CD_UI" % name, "U": 1}]}]},
        ]}


def hud():
    return {"name": "UICanvas", "components": [{"type": "Canvas", "referenceResolution": CANVAS_SIZE,
                                                "sortingOrder": 5}],
            "children": [
                # Counters top left, the clock top right with the skills in a column below it: at
                # 4:3 the view is only 360 wide, and the touch buttons hold the bottom corners.
                plate("Counters", (0, 1), (0, 1), (162, 22), (4, -4),
                      counter("Heart", "hud_heart", "HP_Text", 4, 22)
                      + counter("Bomb", "hud_bomb", "BOMB_Text", 48, 22)
                      + counter("Stock", "hud_stock", "MyBomb_Text", 92, 46)),
                plate("Timer", (1, 1), (1, 1), (122, 22), (-4, -4),
                      [icon("ClockIcon", "hud_clock", (4, 0)),
                       label("TIMER_Text", "00:00:00", (23, 0), (96, 14))]),
                skill_button("StackBomb_Skill", "skill_stick", -32),
                skill_button("BreakBomb_Skill", "skill_break", -72),
                skill_button("ReSizeBomb_Skill", "skill_resize", -112),
            ]}


def kill_banner_object():
    return {"name": "KillBanner", "scale": [0, 0, 1],
            "components": [rect((0.5, 1), (0.5, 0.5), (150, 30), (0, -58)), image(color=UI_DARK),
                           {"type": "Animator", "controller": "KillBanner"},
                           # Labels keep their font size at any scale: the mask hides them while
                           # the banner is shrunk away.
                           {"type": "UiMask"}],
            "children": [label("Count", "0", (-8, 0), (60, 21), (0.5, 0.5), (1, 0.5), 3, GOLD, 2),
                         label("Kills", "KILLS!", (0, 0), (70, 14), (0.5, 0.5), (0, 0.5))]}


def button(name, caption, pos, width=96, color=None):
    return {"name": name, "components": [
        rect((0.5, 0.5), (0.5, 0.5), (width, 24), pos), image(color=color or [0.2, 0.18, 0.26, 1], hit=True),
        {"type": "UiButton"}],
        "children": [{"name": "Label", "components": [
            rect((0, 0), (0.5, 0.5), (0, 0), anchor_max=(1, 1)), text(caption, 2, UI_TEXT, 1, 1)]}]}


def page(name, menu_id, title, title_color, children, buttons=()):
    return {"name": name, "components": [rect((0, 0), (0.5, 0.5), (0, 0), anchor_max=(1, 1)),
                                         {"type": "UI_Item", "MenuID": menu_id, "buttons": list(buttons)}],
            "children": [label("Title", title, (0, 66), (260, 21), (0.5, 0.5), (0.5, 0.5), 3, title_color, 1)]
            + children}


def result_row(name, sprite, caption, y, value_name, value):
    return [icon(name + "Icon", sprite, (-100, y), (0.5, 0.5)),
            label(name + "Caption", caption, (-80, y), (90, 14), (0.5, 0.5), (0, 0.5), 2, UI_GREY),
            label(value_name, value, (100, y), (100, 14), (0.5, 0.5), (1, 0.5), 2, UI_TEXT, 2)]


def end_canvas():
    results = {"name": "Results", "components": [rect((0.5, 0.5), (0.5, 0.5), (220, 84), (0, 4))],
               "children": result_row("Stone", "hud_gem", "STONES", 30, "Stone_Text", "")
               + result_row("Money", "hud_coin", "MONEY", 10, "Money_Text", "")
               + result_row("Time", "hud_clock", "TIME", -10, "Timer_Text", "")
               + result_row("Bomb", "hud_bomb", "BOMBS", -30, "Bomb_Text", "")}
    pages = [
        page("DeadPage", 0, "YOU DIED", RED, [button("dead_Button", "MENU", (0, -62))],
             ["Results"]),
        page("AdsPage", 1, "WATCH AN AD?", GOLD, [
            with_notice(label("WatchADS_StoneToMoney", "YOUR STONES BECOME MONEY", (0, 14), (300, 14), (0.5, 0.5), (0.5, 0.5),
                  2, UI_TEXT, 1)),
            with_notice(label("WatchADS_MoneyX2", "DOUBLE YOUR MONEY", (0, 14), (300, 14), (0.5, 0.5), (0.5, 0.5), 2, UI_TEXT, 1)),
            with_notice(label("WatchADS_AddBomb", "GET 50 BOMBS", (0, 14), (300, 14), (0.5, 0.5), (0.5, 0.5), 2, UI_TEXT, 1)),
            button("WatchAds_YES_Button_deadUI", "YES", (-56, -62), 88, [0.12, 0.43, 0.27, 1]),
            button("WatchAds_NO_Button_deadUI", "NO", (56, -62), 88)]),
        page("WinPage", 2, "BOSS DOWN!", GOLD, [button("Reward_Button", "COLLECT", (0, -62), 112)],
             ["Results"]),
        page("SkillPage", 3, "BUY THIS SKILL?", GOLD, [
            # The two variants of the prompt: the price, or an advertisement when money is short.
            dict(with_notice(label("ads_skill_ui", "NO MONEY: WATCH AN AD?", (0, 14), (280, 14),
                                              (0.5, 0.5), (0.5, 0.5), 2, UI_TEXT, 1)), active=False),
            {"name": "money_skill_ui", "components": [rect((0.5, 0.5), (0.5, 0.5), (120, 16), (0, 14))],
             "children": [label("Price", "0", (0, 0), (80, 14), (0.5, 0.5), (0, 0.5), 2, GOLD),
                          icon("CoinIcon", "hud_coin", (-20, 0), (0.5, 0.5))]},
            button("YES_Button_BombSkillUI", "YES", (-56, -62), 88, [0.12, 0.43, 0.27, 1]),
            button("NO_Button_BombSkillUI", "NO", (56, -62), 88)]),
        page("NoBombPage", 4, "OUT OF BOMBS", RED, [
            label("Why", "YOUR BOMB STOCK IS EMPTY", (0, 14), (300, 14), (0.5, 0.5), (0.5, 0.5), 2, UI_TEXT, 1),
            icon("StockIcon", "hud_stock", (-8, -14), (0.5, 0.5)),
            button("noBomb_Button", "GET BOMBS", (0, -62), 124)]),
    ]
    return {"name": "EndCanvas", "components": [{"type": "Canvas", "referenceResolution": CANVAS_SIZE,
                                                 "sortingOrder": 30}],
            "children": [
                # It takes every press, so nothing of the HUD beneath answers while a page shows.
                {"name": "Dim", "components": [rect((0, 0), (0.5, 0.5), (0, 0), anchor_max=(1, 1)),
                                               image(color=[0.04, 0.04, 0.07, 0.55], hit=True)]},
                {"name": "Panel", "components": [rect((0.5, 0.5), (0.5, 0.5), (300, 176)), image(color=UI_GREY)],
                 "children": [{"name": "Inner", "components": [rect((0, 0), (0, 0), (-4, -4), (2, 2), (1, 1)),
                                                              image(color="#1a1a24")]}]},
                results,
            ] + pages + [
                # Shown over any page when a payout could not be written.
                dict(label("SaveNote", "NOT SAVED YET", (0, -40), (260, 14), (0.5, 0.5), (0.5, 0.5), 2, RED, 1),
                     active=False)]}


def small_page(name, title, title_color, buttons, active=False):
    """A small page of its own canvas, dressed as the end screen: the dimmed screen (which also keeps
    clicks off the world below), the framed panel, a title and two buttons side by side."""
    return {"name": name, "active": active,
            "components": [{"type": "Canvas", "referenceResolution": CANVAS_SIZE, "sortingOrder": 40}],
            "children": [
                {"name": "Dim", "components": [rect((0, 0), (0.5, 0.5), (0, 0), anchor_max=(1, 1)),
                                               image(color=[0.04, 0.04, 0.07, 0.55], hit=True)]},
                {"name": "Panel", "components": [rect((0.5, 0.5), (0.5, 0.5), (240, 104)), image(color=UI_GREY)],
                 "children": [{"name": "Inner", "components": [rect((0, 0), (0, 0), (-4, -4), (2, 2), (1, 1)),
                                                              image(color="#1a1a24")]}]},
                label("Title", title, (0, 20), (220, 21), (0.5, 0.5), (0.5, 0.5), 3, title_color, 1),
            ] + [button(b, caption, (x, -24), 100, color) for (b, caption, x, color) in buttons]}


def pause_canvas():
    """The back button's page during a run (Escape on desktop)."""
    return small_page("PauseCanvas", "PAUSED", GOLD, [
        ("Resume_Button", "RESUME", -56, [0.12, 0.43, 0.27, 1]), ("Menu_Button", "MENU", 56, None)])


def boss_bar():
    return {"name": "BossHP_UI", "active": False, "position": [0, 0, 0],
            "components": [{"type": "BossHP_UI", "HP_Line": "Line", "HP_Txet": "Number"},
                           {"type": "SpriteRenderer", "sprite": "bosshp_frame", "sortingOrder": 40}],
            "children": [
                {"name": "Line", "position": [-1, 0, 0],
                 "components": [{"type": "SpriteRenderer", "sprite": "bosshp_fill", "sortingOrder": 41}]},
                {"name": "Number", "position": [0, 0.4, 0],
                 "components": [{"type": "WorldText", "text": "0", "color": RED, "fontScale": 1,
                                 "sortingOrder": 42}]}]}


# The touch buttons, low in the corners over the floor, so that they hide as little of the play as
# they can: (name, icon, (anchor x, offset x)).
TOUCH_BUTTONS = [("Player_L_Move", "button_left", (0, 22)), ("Player_R_Move", "button_right", (0, 60)),
                 ("Player_Jump_Move", "button_jump", (1, -60)), ("Player_Fire", "button_fire", (1, -22))]


def touch_button(name, icon, pos):
    return {
        "name": name,
        "components": [
            {"type": "UiRect", "anchorMin": [pos[0], 0], "anchorMax": [pos[0], 0], "pivot": [0.5, 0],
             "sizeDelta": [32, 32], "anchoredPosition": [pos[1], 3]},
            {"type": "UiImage", "sprite": "button_back", "color": [1, 1, 1, 0.5]},
            {"type": "TouchButton", "buttonName": name},
        ],
        "children": [
            {"name": "Icon", "components": [
                {"type": "UiRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [16, 16]},
                {"type": "UiImage", "sprite": icon, "raycastTarget": False}]}
        ],
    }


def control_canvas():
    return {"name": "ControlCanvas", "components": [{"type": "Canvas", "referenceResolution": CANVAS_SIZE,
                                                     "sortingOrder": 10}],
            "children": [touch_button(n, i, p) for n, i, p in TOUCH_BUTTONS]}


def templates():
    """Every canvas template by its name, which is also its root object's name."""
    return {o["name"]: o for o in (hud(), end_canvas(), pause_canvas(), control_canvas(), boss_bar())}
