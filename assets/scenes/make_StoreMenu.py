#!/usr/bin/env python3
"""Writes assets/scenes/StoreMenu.json, the store.

The canvas is 1080 reference units high (4 per pixel of the 270 pixel high picture) and as wide as
the screen, so the chart's line width 4 and symbol size 32 are one and eight pixels. The item column
is 76 pixels wide, which the narrow panel holds down to 4:3. Layout numbers below are in pixels of the
picture and multiplied by S. Two panels fill the canvas below the top bar: the goods grid on the
left and the selected item on the right; StoreUI_Control widens one of them at a time.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
S = 4
CANVAS = "Main Camera/UICanvas"
R_BIG = CANVAS + "/R_BIG"
R_SMALL = R_BIG + "/R_Small"
L_BIG = CANVAS + "/L_BIG"

INK = "#e8e6e3"
GREY = "#9b98a6"
GOLD = "#f2c230"
PANEL = "#231d2e"
DEEP = "#17141f"


def rect(amin=(0.5, 0.5), amax=None, size=(0, 0), pos=(0, 0), pivot=(0.5, 0.5)):
    amax = amax or amin
    return {"type": "UiRect", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "sizeDelta": [size[0] * S, size[1] * S], "anchoredPosition": [pos[0] * S, pos[1] * S]}


def image(color="#ffffff", sprite=None, raycast=False):
    c = {"type": "UiImage", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    return c


def text(s, scale=1, color=INK, ax=1, ay=1):
    return {"type": "UiText", "text": s, "fontScale": scale * S, "color": color, "alignX": ax, "alignY": ay,
            "wrap": False}


def obj(name, components, children=None, active=True):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def label(name, s, amin, size, pos, scale=1, color=INK, ax=1, pivot=(0.5, 0.5)):
    return obj(name, [rect(amin, size=size, pos=pos, pivot=pivot), text(s, scale, color, ax)])


def button(name, caption, amin, size, pos, back, ink=INK):
    return obj(name, [rect(amin, size=size, pos=pos), image(back, raycast=True), {"type": "UiButton"}],
               [label("Text", caption, (0.5, 0.5), size, (0, 0), 1, ink)])


top_bar = obj("TopBar", [rect((0, 1), (1, 1), size=(0, 22), pos=(0, -11)), image(PANEL)], [
    label("Title", "STORE", (0, 0.5), (80, 14), (8, 0), 2, GOLD, 0, pivot=(0, 0.5)),
    obj("Coin", [rect((1, 0.5), size=(8, 8), pos=(-124, 0)), image(sprite="store_coin")]),
    label("YourMoney", "0$", (1, 0.5), (90, 14), (-116, 0), 2, GOLD, 0, pivot=(0, 0.5)),
    button("Close", "X", (1, 0.5), (18, 16), (-13, 0), "#4d566b"),
])

cell_template = obj("CellTemplate", [rect(size=(40, 40)), image(raycast=True)], [
    obj("Marker", [rect((0, 0), (1, 1), size=(4, 4)), image(sprite="store_marker")], active=False),
], active=False)

left = obj("L_BIG", [rect(), image(PANEL, raycast=True), {"type": "UiButton"},
                     {"type": "UIfit", "parent_Rect": CANVAS, "L": 0.012, "R": 0.237, "U": 0.1, "D": 0.02}], [
    label("GoodsTitle", "GOODS", (0, 1), (120, 10), (6, -8), 1, GREY, 0, pivot=(0, 0.5)),
    obj("GoodsList", [rect(), image("#322a3d", raycast=True),
                      {"type": "CircularScrollList", "rowCount": 6, "spacing": 4 * S, "cellTemplate": CANVAS + "/CellTemplate"},
                      {"type": "UIfit", "parent_Rect": L_BIG, "L": 0.025, "R": 0.025, "U": 0.1, "D": 0.03}]),
    obj("GoodsTab", [rect((0, 0), (1, 1), size=(0, 0))], [
        label("Caption", "GOODS", (0.5, 0.5), (100, 10), (0, 10), 1, GREY),
        label("Hint", "+", (0.5, 0.5), (100, 10), (0, -6), 2, GOLD),
    ], active=False),
])

r_small = obj("R_Small", [rect((0, 0), (0, 1), size=(76, 0), pos=(2, 0), pivot=(0, 0.5))], [
    obj("Frame", [rect((0.5, 1), size=(40, 40), pos=(0, -26)), image(sprite="store_slot")]),
    obj("MainSP", [rect((0.5, 1), size=(32, 32), pos=(0, -26)), image()]),
    obj("PriceBG", [rect((0.5, 1), size=(72, 16), pos=(0, -58)), image("#322a3d")]),
    label("NowMoney", "0$", (0.5, 1), (56, 14), (-7, -58), 2, GOLD),
    obj("MoneyUpState", [rect((0.5, 1), size=(9, 9), pos=(28, -58)), image("#00000000")], [
        obj("StateIMG", [rect((0.5, 0.5), size=(9, 9)), image(sprite="store_arrow")]),
    ]),
    label("HaveCaption", "YOU HAVE", (0.5, 1), (72, 8), (0, -76), 1, GREY),
    label("YouHave", "0", (0.5, 1), (72, 14), (0, -89), 2),
    label("NextCaption", "NEXT PRICE", (0.5, 1), (72, 8), (0, -106), 1, GREY),
    label("Countdown", "00:00:00", (0.5, 1), (72, 10), (0, -117), 1),
    button("IN_Button", "BUY", (0.5, 0), (35, 16), (-18, 26), "#1f6e46"),
    button("OUT_Button", "SELL", (0.5, 0), (35, 16), (18, 26), "#8a1f2d"),
    label("ChartHint", "SEE CHART +", (0.5, 0), (72, 8), (0, 9), 1, GREY),
])

right = obj("R_BIG", [rect(), image(PANEL),
                      {"type": "UIfit", "parent_Rect": CANVAS, "L": 0.77, "R": 0.012, "U": 0.1, "D": 0.02}], [
    obj("R_BG_IMG", [rect((0, 0), (1, 1), size=(0, 0)), image("#00000000", raycast=True), {"type": "UiButton"}]),
    r_small,
    obj("ChartBG", [rect((0, 0), (1, 1), size=(-90, -60), pos=(39, 4)), image(DEEP)], active=False),
    obj("Chart", [rect((0, 0), (1, 1), size=(-102, -72), pos=(39, 4)), {"type": "LineChart"}], active=False),
    obj("ChartText", [rect((0, 0), (1, 1), size=(-90, 0), pos=(39, 0))], [
        label("ChartTitle", "LAST 6 PRICES", (0, 1), (160, 10), (2, -10), 1, GREY, 0, pivot=(0, 0.5)),
        label("RateCaption", "MOVE CHANCE", (0, 0), (80, 10), (2, 12), 1, GREY, 0, pivot=(0, 0.5)),
        label("MoveRate", "0", (0, 0), (60, 10), (78, 12), 1, INK, 0, pivot=(0, 0.5)),
    ], active=False),
])

canvas = obj("UICanvas", [{"type": "Canvas", "referenceResolution": [480 * S, 270 * S]}, rect(size=(480, 270)),
                           {"type": "StoreCanvasFit", "referenceHeight": 270 * S}], [
    obj("Backdrop", [rect((0, 0), (1, 1), size=(0, 0)), image(DEEP)]),
    top_bar,
    cell_template,
    left,
    right,
])

store = {"objects": [
    {"name": "Save", "components": [{"type": "Save"}]},
    obj("Main Camera", [{"type": "Camera", "backgroundColor": DEEP}], [canvas]),
    obj("Store", [
        {"type": "CardStoreDataManager", "chart": R_BIG + "/Chart", "NowMoneyText": R_SMALL + "/NowMoney",
         "updateTimeText": R_SMALL + "/Countdown", "YouHaveText": R_SMALL + "/YouHave",
         "YourMoneyText": CANVAS + "/TopBar/YourMoney", "GoodMoneyUpRate": R_BIG + "/ChartText/MoveRate",
         "MoneyUpState": R_SMALL + "/MoneyUpState", "MainSP": R_SMALL + "/MainSP", "ChartLineColor": GOLD,
         "OUT_Button": R_SMALL + "/OUT_Button", "IN_Button": R_SMALL + "/IN_Button",
         "GoodsList": L_BIG + "/GoodsList", "GoodsNowMoney": [R_SMALL + "/PriceBG"],
         "MoneyUpdateColor": "#8f5f3c"},
        {"type": "StoreUI_Control", "L_UI": L_BIG, "R_UI": R_BIG, "R_BG_IMG": R_BIG + "/R_BG_IMG",
         "L_Button": L_BIG, "R_Button": R_BIG + "/R_BG_IMG", "Close_Button": CANVAS + "/TopBar/Close",
         "img_Items_L": [L_BIG + "/GoodsList"], "img_Items_R": [R_BIG + "/ChartBG", R_BIG + "/Chart"],
         "icon_text_Items_L": [L_BIG + "/GoodsTitle", R_SMALL + "/ChartHint"],
         "icon_text_Items_R": [L_BIG + "/GoodsTab", R_BIG + "/ChartText"]},
    ]),
    {"template": "SceneTransition"},
]}

with open(os.path.join(HERE, "StoreMenu.json"), "w") as f:
    json.dump(store, f, indent=1)
    f.write("\n")
