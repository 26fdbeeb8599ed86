"""The run's objects for a level scene ("PlayTest" and the caves): GameManager, the run's canvases
placed from their templates (run_canvases.py), the managers wired to them, the scene transition
and the two parallax layers behind the cave.

    import run_objects
    run_objects.add_to(scene, player="Player", camera_rig="CameraRig")

add_to appends the objects to scene["objects"] (taking over the fields of an earlier "GameManager"
object) and hangs the parallax layers under the camera rig, so that they follow the view.
"""
from run_canvases import GOLD, TOUCH_BUTTONS, kill_banner_object, small_page

# The HUD's plates reach 26 px (1.6 cells) down from the top at every aspect. A camera step falls
# this much short of a whole view, so after a step down the hero's feet land 4.5 cells below the top:
# his head and a thrower standing over him stay clear of the HUD band.
CAMERA_STEP_MARGIN = 4.5


def place(template, children=None):
    """A copy of a run canvas; children are what this scene adds to it."""
    o = {"template": template}
    if children:
        o["children"] = children
    return o


def input_object():
    """The keyboard and the touch buttons (on the placed ControlCanvas) as the hero's input."""
    return {"name": "Input", "components": [
        {"type": "VirtualInputManager"},
        {"type": "KeyboardInput"},
        {"type": "AndroidInput", "ButtonImgs": [
            {"ButtonImgs": "ControlCanvas/" + n, "ButtonName": n} for n, _, _ in TOUCH_BUTTONS]}]}


def pause_page():
    """The back button's page during a run (Escape on desktop)."""
    return [place("PauseCanvas"),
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
        place("UICanvas", [kill_banner_object()] if kill_banner else None),
        place("EndCanvas"),
        # Not under the end canvas: it wires the buttons and keeps its page on its first frame,
        # which must come before the canvas is ever shown.
        {"name": "EndUI_Manager", "components": [
            {"type": "UI_Manager", "uI_Items": pages, "dead_Button": E + "DeadPage/dead_Button",
             **end_prompts(E)}]},
        {"name": "EndUIData_Manager", "components": [
            {"type": "EndUIData_Manager", "EndUI": E + "Results", "Stone_Text": E + "Results/Stone_Text",
             "Money_Text": E + "Results/Money_Text", "Timer_Text": E + "Results/Timer_Text",
             "Bomb_Text": E + "Results/Bomb_Text"}]},
        place("BossHP_UI"),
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
