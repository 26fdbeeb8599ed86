"""The run's objects for a level scene ("PlayTest" and the caves): GameManager, the heads-up
canvas, the end screen with its five pages under an always-active page manager, the results
count-up, the boss bar, the kill banner, the scene transition and the two parallax layers behind
the cave.

    import run_objects
    run_objects.add_to(scene, player="Player", camera_rig="CameraRig")

add_to appends the objects to scene["objects"] (taking over the fields of an earlier "GameManager"
object) and hangs the parallax layers under the camera rig, so that they follow the view. Canvases work in a
360 x 270 reference area, the narrowest view (4:3): one canvas pixel is one picture pixel at every
aspect, so the pixel font stays whole, and wider screens only add room at the sides. The touch buttons
sit low in the corners, so the HUD keeps to the top.
"""

UI_DARK = [0.04, 0.04, 0.07, 0.6]
UI_TEXT = "#e8e6e3"
UI_GREY = "#9b98a6"
GOLD = "#f2c230"
RED = "#ff9a8c"
GREEN = "#8fe39a"
CANVAS_SIZE = [360, 270]
# The HUD's plates reach 26 px (1.6 cells) down from the top at every aspect. A camera step falls
# this much short of a whole view, so after a step down the hero's feet land 4.5 cells below the top:
# his head and a thrower standing over him stay clear of the HUD band.
CAMERA_STEP_MARGIN = 4.5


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
                 {"type": "UIfit", "parent_Rect": "UICanvas/%s/CD_UI" % name, "U": 1}]}]},
        ]}


def hud(kill_banner=True):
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
            ] + ([kill_banner_object()] if kill_banner else [])}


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
    E = "EndCanvas/"
    pages = [
        page("DeadPage", 0, "YOU DIED", RED, [button("dead_Button", "MENU", (0, -62))],
             [E + "Results"]),
        page("AdsPage", 1, "WATCH AN AD?", GOLD, [
            with_notice(label("WatchADS_StoneToMoney", "YOUR STONES BECOME MONEY", (0, 14), (300, 14), (0.5, 0.5), (0.5, 0.5),
                  2, UI_TEXT, 1)),
            with_notice(label("WatchADS_MoneyX2", "DOUBLE YOUR MONEY", (0, 14), (300, 14), (0.5, 0.5), (0.5, 0.5), 2, UI_TEXT, 1)),
            with_notice(label("WatchADS_AddBomb", "GET 50 BOMBS", (0, 14), (300, 14), (0.5, 0.5), (0.5, 0.5), 2, UI_TEXT, 1)),
            button("WatchAds_YES_Button_deadUI", "YES", (-56, -62), 88, [0.12, 0.43, 0.27, 1]),
            button("WatchAds_NO_Button_deadUI", "NO", (56, -62), 88)]),
        page("WinPage", 2, "BOSS DOWN!", GOLD, [button("Reward_Button", "COLLECT", (0, -62), 112)],
             [E + "Results"]),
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


def pause_page():
    """The back button's page during a run (Escape on desktop)."""
    return [small_page("PauseCanvas", "PAUSED", GOLD, [
                ("Resume_Button", "RESUME", -56, [0.12, 0.43, 0.27, 1]), ("Menu_Button", "MENU", 56, None)]),
            {"name": "PauseMenu", "components": [
                {"type": "PauseMenu", "PausePage": "PauseCanvas", "Resume_Button": "PauseCanvas/Resume_Button",
                 "Menu_Button": "PauseCanvas/Menu_Button"}]}]


def quit_page():
    """The back button's question on the menu (Escape on desktop)."""
    return [small_page("QuitCanvas", "QUIT?", GOLD, [
                ("YES_Button", "YES", -56, [0.12, 0.43, 0.27, 1]), ("NO_Button", "NO", 56, None)]),
            {"name": "QuitConfirm", "components": [
                {"type": "QuitConfirm", "QuitPage": "QuitCanvas", "YES_Button": "QuitCanvas/YES_Button",
                 "NO_Button": "QuitCanvas/NO_Button"}]}]


def boss_bar():
    return {"name": "BossHP_UI", "active": False, "position": [0, 0, 0],
            "components": [{"type": "BossHP_UI", "HP_Line": "BossHP_UI/Line", "HP_Txet": "BossHP_UI/Number"},
                           {"type": "SpriteRenderer", "sprite": "bosshp_frame", "sortingOrder": 40}],
            "children": [
                {"name": "Line", "position": [-1, 0, 0],
                 "components": [{"type": "SpriteRenderer", "sprite": "bosshp_fill", "sortingOrder": 41}]},
                {"name": "Number", "position": [0, 0.4, 0],
                 "components": [{"type": "WorldText", "text": "0", "color": RED, "fontScale": 1,
                                 "sortingOrder": 42}]}]}


def parallax_layer(name, sprites, order, spacing, drop):
    kids = []
    x = -22.0
    i = 0
    while x <= 22.0:
        kids.append({"name": "%s_%d" % (name, i), "position": [x, drop[i % len(drop)], 0],
                     "components": [{"type": "SpriteRenderer", "sprite": sprites[i % len(sprites)],
                                     "sortingOrder": order, "color": [1, 1, 1, 1]}]})
        x += spacing
        i += 1
    return {"name": name, "position": [0, 0, 10], "children": kids}


def end_prompts(E):
    """The end screen UI_Manager's answers and bomb skills (prices in money, times in seconds)."""
    def skill(name, money, seconds):
        return {"button": "UICanvas/" + name, "CD_UI": "UICanvas/%s/CD_UI/Fill" % name, "CD_Time": seconds,
                "money": money}
    return {"noBomb_Button": E + "NoBombPage/noBomb_Button", "Reward_Button": E + "WinPage/Reward_Button",
            "WatchAds_NO_Button_deadUI": E + "AdsPage/WatchAds_NO_Button_deadUI",
            "WatchAds_YES_Button_deadUI": E + "AdsPage/WatchAds_YES_Button_deadUI",
            "StackBomb_Skills": skill("StackBomb_Skill", 100, 15),
            "BreakBomb_Skills": skill("BreakBomb_Skill", 150, 15),
            "ReSizeBomb_Skills": skill("ReSizeBomb_Skill", 200, 15),
            "NO_Button_BombSkillUI": E + "SkillPage/NO_Button_BombSkillUI",
            "YES_Button_BombSkillUI": E + "SkillPage/YES_Button_BombSkillUI",
            "ads_skill_ui": E + "SkillPage/ads_skill_ui", "money_skill_ui": E + "SkillPage/money_skill_ui",
            "saveNote_ui": E + "SaveNote"}


def run_objects(player="Player", control_canvas="ControlCanvas", camera="CameraRig/Main Camera",
                camera_rig="CameraRig", bomb_max=5, refill_time=1.5, debug_keys=False, kill_banner=True):
    """The root objects of a run. The parallax layers are separate (see add_to)."""
    E = "EndCanvas/"
    pages = [E + p for p in ("DeadPage", "AdsPage", "WinPage", "SkillPage", "NoBombPage")]
    gm = {"type": "GameManager", "player": player, "playerLayer": ["Player"],
          "BombNum_MAX": bomb_max, "resetBombNum_Time": refill_time, "UI_Manager": "EndUI_Manager",
          "HP_Text": "UICanvas/Counters/HP_Text", "BOMB_Text": "UICanvas/Counters/BOMB_Text",
          "TIMER_Text": "UICanvas/Timer/TIMER_Text", "MyBomb_Text": "UICanvas/Counters/MyBomb_Text",
          "UICanvas": "UICanvas", "ControlCanvas": control_canvas, "EndCanvas": "EndCanvas",
          "WatchADS_StoneToMoney": E + "AdsPage/WatchADS_StoneToMoney",
          "WatchADS_MoneyX2": E + "AdsPage/WatchADS_MoneyX2",
          "WatchADS_AddBomb": E + "AdsPage/WatchADS_AddBomb",
          "postSetting": camera, "digitalGlitch": camera, "analogGlitch": camera,
          "BG_UP_02": camera_rig + "/BG_UP_02", "BG_UP_03": camera_rig + "/BG_UP_03",
          "BG_UP_02_PRE_X": 0, "BG_UP_03_PRE_X": 0, "bossHP_UI": "BossHP_UI"}
    gm_components = [gm]
    if debug_keys:
        gm_components.append({"type": "DebugKillKey"})
    objs = [
        {"name": "GameManager", "components": gm_components},
        hud(kill_banner),
        end_canvas(),
        # Not under the end canvas: it wires the buttons and keeps its page on its first frame,
        # which must come before the canvas is ever shown.
        {"name": "EndUI_Manager", "components": [
            {"type": "UI_Manager", "uI_Items": pages, "dead_Button": E + "DeadPage/dead_Button",
             **end_prompts(E)}]},
        {"name": "EndUIData_Manager", "components": [
            {"type": "EndUIData_Manager", "EndUI": E + "Results", "Stone_Text": E + "Results/Stone_Text",
             "Money_Text": E + "Results/Money_Text", "Timer_Text": E + "Results/Timer_Text",
             "Bomb_Text": E + "Results/Bomb_Text"}]},
        boss_bar(),
    ] + pause_page()
    if kill_banner:
        objs.append({"name": "KillEnemyNumManager", "components": [
            {"type": "KillEnemyNumManager", "Text": "UICanvas/KillBanner/Count", "anim": "UICanvas/KillBanner"}]})
    objs.append(transition(camera))
    return objs


def transition(camera):
    """The block that covers the run's first frames and fades out, and that fades in again on the
    way back to the menu; a load resets the run's glitch effects on the camera."""
    return {"template": "SceneTransition", "name": "SceneTransition", "components": [
        {"type": "SceneTransitionManager", "digitalGlitch": camera, "analogGlitch": camera}]}


def parallax_layers():
    """BG_UP_03 (far, slower) and BG_UP_02 (near), to be children of the camera rig."""
    return [parallax_layer("BG_UP_03", ["bg_far_0", "bg_far_1"], -40, 5.5, [0.5, -1.0, 1.2]),
            parallax_layer("BG_UP_02", ["bg_near_0", "bg_near_1"], -30, 7.0, [-0.8, 0.9])]


def add_to(scene, camera_rig="CameraRig", **kw):
    """Adds the run to a scene dict: the root objects, and the parallax layers under the rig unless
    the rig has its own. A GameManager the scene already has is replaced; the fields it set (the
    tile grids, say) are kept over the defaults here."""
    own = {}
    objs = []
    for o in scene["objects"]:
        if o.get("name") == "GameManager":
            for c in o.get("components", []):
                if c.get("type") == "GameManager":
                    own = {k: v for k, v in c.items() if k != "type"}
        else:
            objs.append(o)
    for o in objs:
        if o.get("name") == camera_rig:
            kids = o.setdefault("children", [])
            if not any(k.get("name") in ("BG_UP_02", "BG_UP_03") for k in kids):
                kids.extend(parallax_layers())
            break
    else:
        raise SystemExit("run_objects: no camera rig named %r" % camera_rig)
    run = run_objects(camera_rig=camera_rig, **kw)
    run[0]["components"][0].update(own)
    scene["objects"] = objs + run
    return scene
