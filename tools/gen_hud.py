#!/usr/bin/env python3
# Writes the head-up display templates (data/templates/HUD_TopUI.json, HUD_MainUI.json) and the
# list of object paths that each panel's and widget's fields point at (HUD.nodes.json), from a
# small library of widget builders. Deterministic: the same script always writes the same files.
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "data", "templates")

# Both canvases share one scaler: a portrait reference with the width/height match at 0.5 gives
# a 1080x1920 canvas on a 9:16 phone and 1920x1080 canvas units on a 16:9 landscape screen, so
# every panel is sized to fit 1000x1000 units.
REFERENCE = [1080, 1920]
MATCH = 0.5

BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

WHITE = "#ffffffff"
INK = "#2b3a55ff"
INK_SOFT = "#5d6a82ff"
PANEL = "#f4f6faff"
CARD = "#ffffffff"
DIM = "#0b1020a8"
CLEAR = "#00000001"
HEADER = "#3d7bf0ff"
GOLD = "#ffc233ff"
GREEN = "#36964fff"
RED = "#c03530ff"
BAR_STRIP = "#1c2740b0"
PILL = "#1c2740d0"

FINGERTIP = [0.42, 0.96]  # the tip of the guide_hand sprite's finger, as a pivot

# Text alignment (row-major from the upper left).
UL, UC, UR, ML, MC, MR, LL, LC, LR = range(9)

ANCHORS = {
    "tl": (0, 1), "tc": (0.5, 1), "tr": (1, 1),
    "ml": (0, 0.5), "c": (0.5, 0.5), "mr": (1, 0.5),
    "bl": (0, 0), "bc": (0.5, 0), "br": (1, 0),
}


# ---- rectangles ---------------------------------------------------------------------------

def place(anchor, x, y, w, h, pivot=None):
    """A fixed-size rect: (x, y) is the offset of the pivot (by default the anchor point's own
    corner or edge of the rect) from the anchor point on the parent."""
    a = list(ANCHORS[anchor])
    p = list(ANCHORS[pivot]) if pivot else a
    return {"anchorMin": a, "anchorMax": a, "pivot": p, "sizeDelta": [w, h],
            "anchoredPosition": [x, y]}


def fill(left=0, bottom=0, right=0, top=0):
    """Stretched over the parent with insets."""
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "offsetMin": [left, bottom], "offsetMax": [-right, -top]}


def top_strip(height, inset=0):
    return {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
            "sizeDelta": [-2 * inset, height], "anchoredPosition": [0, 0]}


# ---- nodes --------------------------------------------------------------------------------

def obj(name, rect, comps=None, children=(), active=True, fields=None):
    """An object with a RectTransform. `fields` tags it as an instance of a game class:
    (class name, {field: relative path, list or record}, extras), extras holding "sprites"
    ({field: [sprite names]}) and "templates" ({name: relative path of an item template})."""
    # Every object of the display is on the "UI" layer: a press that starts on it is the
    # display's, never the camera's.
    node = {"name": name, "layer": "UI"}
    if not active:
        node["active"] = False
    c = {"RectTransform": rect}
    c.update(comps or {})
    node["components"] = c
    kids = [k for k in children if k is not None]
    if kids:
        node["children"] = kids
    if fields:
        node["_fields"] = fields
    return node


def image(name, rect, sprite=None, color=WHITE, sliced=False, raycast=False, children=(),
          active=True, extra=None, fields=None, aspect=False):
    img = {"color": color, "raycastTarget": raycast}
    if sprite:
        img["sprite"] = sprite
    if sliced:
        img["type"] = 1
    if aspect:
        img["preserveAspect"] = True
    comps = {"Image": img}
    comps.update(extra or {})
    return obj(name, rect, comps, children, active, fields)


def label(name, rect, text, size=32, color=INK, align=MC, bold=False, active=True,
          overflow=False):
    t = {"text": text, "fontSize": size, "alignment": align, "color": color,
         "raycastTarget": False}
    if bold:
        t["font"] = BOLD
    if overflow:
        t["horizontalOverflow"] = 1
    return obj(name, rect, {"Text": t}, (), active)


def button(name, rect, text=None, sprite="btn_green", size=36, text_name="Label", icon=None,
           icon_size=56, children=(), active=True, text_color=WHITE, fields=None):
    """A tinting button on a nine-sliced plate, with an optional icon at its left and a label
    filling the rest."""
    kids = []
    left = 16
    if icon:
        kids.append(image("Icon", place("ml", 18, 4, icon_size, icon_size), icon, aspect=True))
        left = 18 + icon_size + 4
    if text is not None:
        kids.append(label(text_name, fill(left, 10, 16, 4), text, size, text_color, MC, True))
    kids.extend(children)
    comps = {"Button": {"transition": 1}}
    return image(name, rect, sprite, WHITE, sliced=True, raycast=True, children=kids,
                 active=active, extra=comps, fields=fields)


def close_button(name, rect):
    return image(name, rect, "btn_close", raycast=True, extra={"Button": {"transition": 1}})


def icon_text(name, rect, icon_sprite, text_name, text, size=40, color=WHITE, icon_name="Icon",
              icon_px=64, bg=None, children=()):
    """An icon at the left and a text beside it (a balance, a reward line)."""
    kids = [image(icon_name, place("ml", 8 if bg else 0, 0, icon_px, icon_px), icon_sprite,
                  aspect=True),
            label(text_name, fill(icon_px + (20 if bg else 12), 0, 10, 0), text, size, color, ML,
                  True)]
    kids.extend(children)
    if bg:
        return image(name, rect, bg, PILL, sliced=True, children=kids)
    return obj(name, rect, {}, kids)


def progress_bar(name, rect, value=0.5, fill_sprite="bar_fill_green", active=True, children=(),
                 inset=4):
    """A read-only slider: a rounded track with a fill that the value stretches."""
    return obj(name, rect, {"Slider": {"fillRect": "Fill Area/Fill", "interactable": False,
                                       "minValue": 0, "maxValue": 1, "value": value}},
               [image("Background", fill(), "bar_bg", WHITE, sliced=True),
                obj("Fill Area", fill(inset, inset, inset, inset), {},
                    [image("Fill", {"anchorMin": [0, 0], "anchorMax": [value, 1],
                                    "pivot": [0.5, 0.5], "offsetMin": [0, 0],
                                    "offsetMax": [0, 0]}, fill_sprite, WHITE, sliced=True)])]
               + list(children), active)


def scroll_list(name, rect, content_name, items=(), spacing=16, padding=16, extra_layout=None,
                children=(), active=True):
    """A vertical scroll view: a clipping viewport and a content that grows with its items."""
    content = obj(content_name, {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                 "sizeDelta": [0, 0], "anchoredPosition": [0, 0]},
                  {"VerticalLayoutGroup": {"padding": {"left": padding, "right": padding,
                                                       "top": padding, "bottom": padding},
                                           "spacing": spacing, "childAlignment": UC,
                                           "childControlWidth": True,
                                           "childControlHeight": False,
                                           "childForceExpandWidth": True,
                                           "childForceExpandHeight": False},
                   "ContentSizeFitter": {"verticalFit": 2}}, items)
    viewport = obj("Viewport", fill(), dict({"RectMask2D": {}}, **(extra_layout or {})),
                   [content])
    return obj(name, rect, {"ScrollRect": {"content": "Viewport/" + content_name,
                                           "viewport": "Viewport", "horizontal": False,
                                           "vertical": True}},
               list(children) + [viewport], active)


def popup(name, size, title, body, close_name="close_obj", bg_name="Mask", bg_closes=False,
          active=False, fields=None, window_pos=(0, 0)):
    """A modal panel: a dimmed full-screen background (a close button when `bg_closes`), a
    window centred on the screen with a title ribbon and a corner close button."""
    w, h = size
    bg_extra = {"Button": {"transition": 0}} if bg_closes else None
    kids = [image("Title Bar", place("tc", 0, 34, w - 120, 110, "tc"), "btn_blue", WHITE,
                  sliced=True, children=[label("Title", fill(20, 14, 20, 6), title, 50, WHITE,
                                               MC, True)])]
    kids.extend(body)
    if close_name:
        kids.append(close_button(close_name, place("tr", 24, 24, 96, 96)))
    window = image("Window", place("c", window_pos[0], window_pos[1], w, h), "panel_bg", PANEL,
                   sliced=True, raycast=True, children=kids)
    return obj(name, fill(), {}, [image(bg_name, fill(), None, DIM, raycast=True,
                                        extra=bg_extra), window], active, fields)


def star_slots(name, rect, count, star_px, gap, looks):
    """Star slots in a row; each slot has one child per look (child 0 the empty look)."""
    slots = []
    for i in range(count):
        kids = []
        for k, (sprite, color) in enumerate(looks):
            kids.append(image("Look%d" % k, fill(), sprite, color, active=(k == 0), aspect=True))
        slots.append(obj("Star%d" % i, place("ml", i * (star_px + gap), 0, star_px, star_px),
                         {}, kids))
    return obj(name, rect, {}, slots)


def fill_stars(name, rect, count, star_px, gap, score):
    """Stars whose second child is a horizontally filled image (the score's fraction)."""
    slots = []
    for i in range(count):
        amount = max(0.0, min(1.0, score - i))
        slots.append(obj("Star%d" % i, place("ml", i * (star_px + gap), 0, star_px, star_px), {},
                         [image("Empty", fill(), "star_empty", aspect=True),
                          obj("Fill", fill(), {"Image": {
                              "color": WHITE, "raycastTarget": False, "sprite": "star_filled",
                              "type": 3, "fillMethod": 0, "fillOrigin": 0,
                              "fillAmount": amount, "preserveAspect": True}})]))
    return obj(name, rect, {}, slots)


# ---- the top bar --------------------------------------------------------------------------

def top_ui():
    level = obj("UI_Level", place("tl", 20, -20, 320, 100), {}, [
        progress_bar("slider", place("ml", 70, 0, 240, 44), 0.35, "bar_fill_blue"),
        image("Badge", place("ml", 0, 0, 100, 100), "star_filled", aspect=True,
              children=[label("level_text", fill(0, 8, 0, 0), "1", 40, INK, MC, True)]),
        label("progress_txt", place("ml", 110, 0, 190, 44), "35%", 26, WHITE, MC, True,
              active=False),
        obj("starFx", place("ml", 0, 0, 100, 100), feedback([punch("../Badge", 0.35, 0.4)])),
    ], fields=("UI_Level", {"slider": "slider", "level_text": "Badge/level_text",
                            "progress_txt": "progress_txt", "starFx": "starFx"}, {}))

    money = icon_text("Money", place("tc", -60, -26, 240, 88), "icon_money", "money_text", "100",
                      40, WHITE, bg="btn_white")
    gem = image("Gem", place("tc", 200, -26, 220, 88), "btn_white", PILL, sliced=True, children=[
        image("gem_obj", place("ml", 8, 0, 64, 64), "icon_gem", aspect=True),
        label("gem_text", fill(84, 0, 10, 0), "0", 40, WHITE, ML, True)])

    document = obj("UI_Document", place("ml", 0, 0, 400, 110), {}, [
        image("Plate", fill(), "btn_white", PILL, sliced=True),
        image("Icon", place("ml", 10, 0, 80, 80), "icon_document", aspect=True),
        progress_bar("slider", place("ml", 100, -16, 280, 36), 0.5, "bar_fill_yellow"),
        label("Caption", place("ml", 100, 26, 200, 40), "Documents", 26, WHITE, ML, True),
        label("progress_txt", place("ml", 280, 26, 100, 40), "1/2", 28, WHITE, MR, True),
    ], fields=("UI_Document", {"slider": "slider", "progress_txt": "progress_txt",
                               "receive": "../DocumenReceive",
                               "receiveShowFx": "../mmf/MMF_ReceiveShow",
                               "documentShowFx": "../mmf/MMF_NewDocumentShow",
                               "receiveLoopFx": "../mmf/MMF_Receive_Looper"}, {}))
    receive = button("DocumenReceive", place("ml", 420, 0, 240, 110), "Receive",
                     "btn_yellow", 30, icon="icon_reception", icon_size=64, active=False,
                     text_color=INK)
    # The counter's effects: the receive button pops up, the document icon bumps on a new
    # document, and the button keeps pulsing while a reception waits.
    mmf = obj("mmf", place("ml", 0, 0, 660, 110), {}, [
        obj("MMF_ReceiveShow", fill(), feedback([punch("../../DocumenReceive", 0.3, 0.4)])),
        obj("MMF_NewDocumentShow", fill(),
            feedback([punch("../../UI_Document/Icon", 0.25, 0.3)])),
        obj("MMF_Receive_Looper", fill(),
            feedback([punch("../../DocumenReceive", 0.12, 0.8)], loop=True))])
    document_group = obj("DocumentGroup", place("tl", 20, -150, 660, 110), {},
                         [document, receive, mmf])

    safe = obj("SafeArea", fill(), {"SafeArea": {}}, [
        image("TopBarStrip", top_strip(136), None, BAR_STRIP),
        level, money, gem, document_group])

    flies = [flight("money_fly", "icon_money", 1.0, 12), flight("gem_fly", "icon_gem", 1.2, 0),
             flight("exp_Fly", "icon_exp", 1.2, 0)]
    return canvas("View_TopUI", 10, [safe] + flies, fields=(
        "View_TopUI", {"money_text": "SafeArea/Money/money_text",
                       "gem_text": "SafeArea/Gem/gem_text", "money_fly": "money_fly",
                       "gem_fly": "gem_fly", "exp_Fly": "exp_Fly", "gem_obj": "SafeArea/Gem/gem_obj",
                       "UI_Document": "SafeArea/DocumentGroup/UI_Document",
                       "UI_Level": "SafeArea/UI_Level"}, {}))


def flight(name, sprite, duration, rate):
    """A reward flight: a UI particle effect, switched off; the top bar plays copies of it."""
    return obj(name, place("c", 0, 0, 72, 72), {"UIParticleSystem": {
        "duration": duration, "looping": False, "playOnAwake": True, "unscaledTime": True,
        "rateOverTime": rate, "emissionOverLifetime": 0, "startLifetime": 1.2,
        "startSpeed": 420, "startSize": 56, "spread": 120, "gravity": [0, -300],
        "maxParticles": 200, "spriteName": sprite, "raycastTarget": False}}, active=False)


def punch(target, amount, duration):
    return {"type": "ScalePunch", "target": target, "amount": [amount, amount, amount],
            "duration": duration}


def feedback(steps, loop=False):
    """A feedback player on UI objects, on real time so a paused game still shows it."""
    return {"FeedbackPlayer": {"steps": steps, "loop": loop, "unscaledTime": True}}


def canvas(name, order, children, fields):
    return obj(name, {}, {
        "Canvas": {"renderMode": 0, "sortingOrder": order},
        "CanvasScaler": {"uiScaleMode": 1, "referenceResolution": REFERENCE,
                         "screenMatchMode": 0, "matchWidthOrHeight": MATCH}},
        children, fields=fields)


# ---- the main UI: buttons of the bar ------------------------------------------------------

def approval_meter():
    return obj("approval_obj", place("tr", -20, -150, 300, 110), {}, [
        image("Plate", fill(), "btn_white", PILL, sliced=True),
        image("icon", place("ml", 8, 0, 92, 92), EMOJIS[3], aspect=True),
        label("score_txt", place("ml", 108, 22, 90, 50), "3.0", 36, WHITE, ML, True),
        label("Caption", place("ml", 190, 22, 100, 50), "Approval", 20, WHITE, ML, True,
              overflow=True),
        fill_stars("starRoot", place("ml", 108, -24, 180, 34), 5, 34, 2, 3.0),
        obj("emoji_obj", fill(), {"Image": {"color": CLEAR, "raycastTarget": True},
                                  "Button": {"transition": 0}}),
    ], fields=("UI_ApprovalButton", {"icon": "icon", "starRoot": "starRoot",
                                     "score_txt": "score_txt", "emoji_obj": "emoji_obj"},
               {"sprites": {"emojis": EMOJIS}}))


# The five faces from glum to glad (tools/sprites.json draws them).
EMOJIS = ["emoji_%d" % i for i in range(5)]


def double_speed_button():
    def plate(name, sprite, price_name, active, text_color):
        return button(name, fill(), None, sprite, active=active, children=[
            image("Icon", place("ml", 12, 0, 80, 80), "icon_boost", aspect=True),
            label("Speed", place("ml", 96, 20, 80, 50), "x2", 40, text_color, ML, True),
            image("GemIcon", place("ml", 96, -26, 40, 40), "icon_gem", aspect=True),
            label(price_name, place("ml", 140, -26, 100, 44), "3", 32, text_color, ML, True),
        ])
    return obj("buttonGem_obj", place("tr", -20, -280, 260, 110), {}, [
        plate("buy_obj", "btn_yellow", "price_obj", True, INK),
        plate("grey_obj", "btn_grey", "price2_obj", False, WHITE),
        image("countdown_obj", place("bc", 0, -56, 220, 52, "bc"), "btn_white", PILL,
              sliced=True, active=False,
              children=[label("countdown_text", fill(8, 0, 8, 0), "04:59", 30, WHITE, MC,
                              True)]),
    ], fields=("UI_DoubleSpeedButton", {"buy_obj": "buy_obj", "price_obj": "buy_obj/price_obj",
                                        "countdown_obj": "countdown_obj",
                                        "grey_obj": "grey_obj",
                                        "price2_obj": "grey_obj/price2_obj",
                                        "countdown_text": "countdown_obj/countdown_text"}, {}))


# The task slot's animation controller: "normal" and "completed" states, entered by their own
# triggers (the saved state's look) and by "normalToCompleted" / "completedToNormal".
TASK_ITEM_CONTROLLER = "task_item"


def task_item_controller():
    states = ["normal", "completed"]
    triggers = ["normal", "completed", "normalToCompleted", "completedToNormal"]
    return {
        "parameters": [{"name": t, "type": "Trigger"} for t in triggers],
        "defaultState": "normal",
        "states": [{"name": n, "length": 0.3} for n in states],
        "transitions": [
            {"from": "Any", "to": "normal", "trigger": "normal"},
            {"from": "Any", "to": "completed", "trigger": "completed"},
            {"from": "normal", "to": "completed", "trigger": "normalToCompleted"},
            {"from": "completed", "to": "normal", "trigger": "completedToNormal"},
        ],
    }


def task_slots():
    slots = []
    for i, (text, value, progress) in enumerate((
            ("Upgrade President's Office to level 6", 1 / 6, "1/6"),
            ("Catch 5 criminals", 0.0, "0/5"), ("Criminal count +2", 0.5, "1/2"))):
        slots.append(image("TaskItem_%d" % i, place("tl", 0, 0, 440, 130), "panel_bg_small",
                           "#ffffffe8", sliced=True,
                           extra={"Animator": {"controller": TASK_ITEM_CONTROLLER}}, children=[
            label("taskDetail_text", place("tl", 16, -10, 408, 64), text, 26, INK, UL, True),
            progress_bar("slider", place("bl", 16, 16, 300, 32), value, "bar_fill_green"),
            label("taskProgress_text", place("br", -16, 12, 100, 40), progress, 26, INK_SOFT,
                  MR, True),
            button("completed_obj", fill(), None, "btn_yellow", active=False, children=[
                label("Claim", place("tl", 16, -10, 200, 50), "Claim", 34, INK, ML, True),
                image("MoneyIcon", place("bl", 16, 16, 48, 48), "icon_money", aspect=True),
                label("money_text", place("bl", 72, 14, 250, 50), "600", 32, INK, ML, True)]),
        ], fields=("UI_TaskItem", {"ani": ".", "taskDetail_text": "taskDetail_text",
                                   "slider": "slider", "taskProgress_text": "taskProgress_text",
                                   "completed_obj": "completed_obj",
                                   "money_text": "completed_obj/money_text"}, {})))
    return obj("UI_ChapterAndTask", place("tl", 20, -290, 440, 410), {
        "VerticalLayoutGroup": {"spacing": 10, "childAlignment": UL,
                                "childControlWidth": False, "childControlHeight": False,
                                "childForceExpandWidth": False,
                                "childForceExpandHeight": False}},
        slots, active=False,
        fields=("UI_ChapterAndTask",
                {"taskItem": ["TaskItem_%d" % i for i in range(3)]}, {}))


def reception_button():
    return obj("UI_RecrptionButton", place("tl", 20, -720, 320, 110), {}, [
        image("Plate", fill(), "btn_white", PILL, sliced=True),
        image("icon", place("ml", 10, 0, 80, 80), "icon_reception", aspect=True),
        progress_bar("slider", place("ml", 100, -20, 200, 30), 1.0, "bar_fill_yellow"),
        label("progress_txt", place("ml", 100, 22, 200, 40), "Reception", 26, WHITE, ML, True),
        button("receive_obj", fill(), "Receive", "btn_yellow", 34, icon="icon_reception",
               icon_size=72, active=False, text_color=INK),
    ], active=False, fields=("UI_RecrptionButton", {"icon": "icon", "slider": "slider",
                                                    "progress_txt": "progress_txt",
                                                    "receive_obj": "receive_obj"}, {}))


# ---- the main UI: panels ------------------------------------------------------------------

ROW_W, ROW_H = 940, 210


def upgrade_row(index, prop, desc, icon, value, level_text, price):
    return image("UpgradeItem_%d" % index, place("tl", 0, 0, ROW_W, ROW_H), "panel_bg_small",
                 CARD, sliced=True, children=[
        image("item_icon", place("ml", 20, 0, 150, 150), icon, aspect=True),
        image("item_icon2", place("ml", 128, -52, 56, 56), "icon_up", aspect=True),
        label("item_text", place("ml", 20, -60, 150, 40), "", 26, INK, MC, True, active=False),
        label("property_txt", place("tl", 196, -16, 290, 52), prop, 38, INK, ML, True),
        label("level_txt", place("tl", 486, -16, 120, 52), level_text, 30, INK_SOFT, ML, True),
        label("decription_txt", place("tl", 196, -68, 390, 48), desc, 24, INK_SOFT, ML),
        obj("progress_obj", place("bl", 196, 20, 390, 70), {}, [
            progress_bar("slider", place("tl", 0, 0, 390, 30), 0.4, "bar_fill_yellow"),
            label("lv_min_txt", place("bl", 0, 0, 200, 36), "LV.2", 24, INK_SOFT, ML, True),
            label("lv_max_txt", place("br", 0, 0, 200, 36), "LV.10", 24, INK_SOFT, MR, True)]),
        label("buffed_value_txt", place("tl", 596, -30, 136, 56), value, 30, INK, MC, True),
        image("gem_obj", place("tl", 604, -106, 44, 44), "icon_up", aspect=True),
        label("buff_value_txt", place("tl", 652, -100, 80, 56), "", 28, GREEN, ML, True),
        # Holding the buy button buys again and again; the handler finds its row above it.
        button("upgrade_obj", place("mr", -16, 0, 190, 120), None, "btn_green",
               fields=("ButtonPressHandler", {"item": ".."}, {}), children=[
            label("Caption", place("tc", 0, -8, 180, 44), "Upgrade", 28, WHITE, MC, True),
            image("MoneyIcon", place("bc", -56, 14, 44, 44, "bc"), "icon_money", aspect=True),
            label("price_txt", place("bc", 36, 10, 110, 52, "bc"), price, 30, WHITE, ML, True)]),
        button("upgrade_grey_obj", place("mr", -16, 0, 190, 120), None, "btn_grey",
               active=False, children=[
            label("Caption", place("tc", 0, -8, 180, 44), "Upgrade", 28, WHITE, MC, True),
            image("MoneyIcon", place("bc", -56, 14, 44, 44, "bc"), "icon_money", aspect=True),
            label("price2_txt", place("bc", 36, 10, 110, 52, "bc"), price, 30, WHITE, ML,
                  True)]),
        image("max_obj", place("mr", -16, 0, 190, 120), "btn_yellow", sliced=True, active=False,
              children=[label("Label", fill(), "MAX", 44, INK, MC, True)]),
    ], fields=("UI_UpgradeItem", {
        "progress_obj": "progress_obj", "slider": "progress_obj/slider",
        "lv_min_txt": "progress_obj/lv_min_txt", "lv_max_txt": "progress_obj/lv_max_txt",
        "gem_obj": "gem_obj", "item_icon": "item_icon", "item_text": "item_text",
        "property_txt": "property_txt", "decription_txt": "decription_txt",
        "item_icon2": "item_icon2", "buffed_value_txt": "buffed_value_txt",
        "buff_value_txt": "buff_value_txt", "level_txt": "level_txt",
        "upgrade_obj": "upgrade_obj", "price_txt": "upgrade_obj/price_txt",
        "upgrade_grey_obj": "upgrade_grey_obj", "price2_txt": "upgrade_grey_obj/price2_txt",
        "max_obj": "max_obj"}, {}))


def upgrade_popup():
    rows = [upgrade_row(0, "Income", "Money earned per document", "icon_income", "10",
                        "LV.2", "120"),
            upgrade_row(1, "Documents", "Documents per minute", "icon_file",
                        "0.5/min", "LV.1", "80"),
            upgrade_row(2, "Staff", "Desks where staff can work", "icon_position", "1",
                        "LV.1", "200")]
    # Padding 20 + three rows + two gaps + 20: the layout sequence sizes the sheet from this.
    content_h = 20 + 3 * ROW_H + 2 * 16 + 20
    sheet_h = content_h + 100
    sheet_w = 1000

    def tab(name, anchor, text, btn_name, selected):
        # First child: the selected look; second: the button that selects the page.
        return obj(name, place(anchor, 0, 0, 300, 66), {}, [
            image("Selected", fill(), "btn_yellow", sliced=True, active=selected,
                  children=[label("Label", fill(10, 8, 10, 0), text, 32, INK, MC, True)]),
            button(btn_name, fill(), text, "btn_white", 32, active=not selected,
                   text_color=INK_SOFT)])

    page = obj("page", place("tl", 0, 0, sheet_w, 100), {"LayoutElement": {
        "minHeight": 100, "preferredHeight": 100, "flexibleHeight": 0}}, [
        obj("Tabs", place("c", 0, -16, 620, 66), {}, [
            tab("Tab1", "ml", "President", "buttonPage1", True),
            tab("Tab2", "mr", "Secretary", "buttonPage2", False)])])
    scroll = scroll_list("Scroll", fill(), "content", rows, 16, 20)
    # The sheet stacks the page bar over the scroll area, so hiding the page bar lets the rows
    # take its place.
    scroll["components"]["LayoutElement"] = {"flexibleHeight": 1}
    sheet = image("scrollView", place("bc", 0, 0, sheet_w, sheet_h), "panel_bg", PANEL,
                  sliced=True, raycast=True, extra={"VerticalLayoutGroup": {
                      "padding": {"left": 0, "right": 0, "top": 0, "bottom": 0},
                      "spacing": 0, "childAlignment": UC, "childControlWidth": True,
                      "childControlHeight": True, "childForceExpandWidth": True,
                      "childForceExpandHeight": False}}, children=[page, scroll])
    top = image("top", place("bc", 0, sheet_h - 30, sheet_w - 40, 130, "bc"), "btn_blue",
                sliced=True, raycast=True, children=[
        button("left_obj", place("ml", 20, 0, 100, 100), None, "btn_white", children=[
            label("Arrow", fill(0, 6, 0, 0), "<", 56, INK, MC, True)]),
        label("name_text", place("c", 0, 6, 600, 90), "President's Office", 46, WHITE, MC, True),
        button("right_obj", place("mr", -130, 0, 100, 100), None, "btn_white", children=[
            label("Arrow", fill(0, 6, 0, 0), ">", 56, INK, MC, True)]),
        close_button("close1_obj", place("mr", -14, 0, 96, 96))])
    return obj("View_UpgradePopup", fill(), {}, [
        image("close2_obj", fill(), None, "#0b102060", raycast=True,
              extra={"Button": {"transition": 0}}),
        sheet, top], active=False, fields=("View_UpgradePopup", {
            "name_text": "top/name_text", "scrollView": "scrollView", "top": "top",
            "page": "scrollView/page", "content": "scrollView/Scroll/Viewport/content",
            "close1_obj": "top/close1_obj", "close2_obj": "close2_obj",
            "left_obj": "top/left_obj", "right_obj": "top/right_obj",
            "buttonPage1": "scrollView/page/Tabs/Tab1/buttonPage1",
            "buttonPage2": "scrollView/page/Tabs/Tab2/buttonPage2"}, {}))


def level_up_bubble():
    w, h = 560, 460
    tiers = [("star_empty", WHITE), ("star_filled", WHITE), ("star_filled", "#ff9d5cff"),
             ("star_filled", "#c59bffff"), ("star_filled", "#6fe0ffff")]
    window = image("Window", place("c", 0, 0, w, h), "panel_bg", PANEL, sliced=True,
                   raycast=True, children=[
        image("Tail", place("bc", 0, -18, 48, 30, "bc"), "bubble_tail", PANEL),
        label("name_text", place("tc", 0, -18, 500, 52), "Ministry of Finance", 38, INK, MC, True),
        label("level_text", place("tc", 0, -70, 500, 40), "Level 1", 30, INK_SOFT, MC, True),
        star_slots("star_trans", place("tc", 0, -116, 5 * 60 + 4 * 8, 60, "tc"), 5, 60, 8,
                   tiers),
        progress_bar("star_slider", place("tc", 0, -190, 480, 30, "tc"), 0.3, "bar_fill_yellow"),
        icon_text("IncomeRow", place("tl", 30, -236, 250, 64), "icon_income", "income_text",
                  "10", 34, INK, icon_px=60),
        obj("TimeRow", place("tr", -30, -236, 220, 64), {}, [
            image("vehicle_type_img", place("ml", 0, 0, 60, 60), "icon_time", aspect=True),
            label("vehicle_count_text", fill(72, 0, 0, 0), "5.00", 34, INK, ML, True)]),
        button("levelUp_obj", place("bc", 0, 24, 320, 110), None, "btn_green", children=[
            label("Caption", place("tc", 0, -6, 300, 44), "Level Up", 30, WHITE, MC, True),
            image("MoneyIcon", place("bc", -60, 12, 44, 44, "bc"), "icon_money", aspect=True),
            label("price_text", place("bc", 40, 8, 140, 52, "bc"), "150", 32, WHITE, ML, True)]),
        button("grey_obj", place("bc", 0, 24, 320, 110), None, "btn_grey", active=False,
               children=[
            label("Caption", place("tc", 0, -6, 300, 44), "Level Up", 30, WHITE, MC, True),
            image("MoneyIcon", place("bc", -60, 12, 44, 44, "bc"), "icon_money", aspect=True),
            label("price2_text", place("bc", 40, 8, 140, 52, "bc"), "150", 32, WHITE, ML,
                  True)]),
        image("max_obj", place("bc", 0, 24, 320, 110), "btn_yellow", sliced=True, active=False,
              children=[label("Label", fill(), "MAX", 44, INK, MC, True)]),
        image("bonus_tip2_obj", place("tc", 0, 80, 420, 64, "bc"), "btn_yellow", sliced=True,
              active=False, children=[label("Label", fill(10, 6, 10, 0), "Star up!", 32, INK,
                                            MC, True)]),
        image("bonus_tip1_obj", place("tc", 0, 150, 420, 64, "bc"), "btn_blue", sliced=True,
              active=False, children=[label("Label", fill(10, 6, 10, 0), "+1 police car", 30,
                                            WHITE, MC, True)]),
    ])
    return obj("View_PoliceStationLevelUpPopup", place("c", 0, 120, w, h), {}, [window],
               active=False, fields=("View_PoliceStationLevelUpPopup", {
                   "level_text": "Window/level_text", "name_text": "Window/name_text",
                   "star_trans": "Window/star_trans", "star_slider": "Window/star_slider",
                   "income_text": "Window/IncomeRow/income_text",
                   "vehicle_type_img": "Window/TimeRow/vehicle_type_img",
                   "vehicle_count_text": "Window/TimeRow/vehicle_count_text",
                   "levelUp_obj": "Window/levelUp_obj",
                   "price_text": "Window/levelUp_obj/price_text",
                   "grey_obj": "Window/grey_obj", "price2_text": "Window/grey_obj/price2_text",
                   "max_obj": "Window/max_obj", "bonus_tip1_obj": "Window/bonus_tip1_obj",
                   "bonus_tip2_obj": "Window/bonus_tip2_obj"}, {}))


def unlock_bubble():
    w, h = 380, 240

    def unlock_button(name, sprite, price_name, active):
        return button(name, place("bc", 0, 22, 320, 110), None, sprite, active=active, children=[
            label("Caption", place("tc", 0, -6, 300, 44), "Unlock", 30, WHITE, MC, True),
            image("MoneyIcon", place("bc", -60, 12, 44, 44, "bc"), "icon_money", aspect=True),
            label(price_name, place("bc", 40, 8, 140, 52, "bc"), "500", 32, WHITE, ML, True)])
    window = image("Window", place("c", 0, 0, w, h), "panel_bg", PANEL, sliced=True,
                   raycast=True, children=[
        image("Tail", place("bc", 0, -18, 48, 30, "bc"), "bubble_tail", PANEL),
        image("Lock", place("tc", 0, -10, 90, 90), "icon_lock", aspect=True),
        unlock_button("unlock_obj", "btn_green", "price_text", True),
        unlock_button("grey_obj", "btn_grey", "price2_text", False)])
    return obj("View_PoliceStationUnlockPopup", place("c", 0, -120, w, h), {}, [window],
               active=False, fields=("View_PoliceStationUnlockPopup", {
                   "unlock_obj": "Window/unlock_obj",
                   "price_text": "Window/unlock_obj/price_text", "grey_obj": "Window/grey_obj",
                   "price2_text": "Window/grey_obj/price2_text"}, {}))


def skill_row_template():
    def buy(name, sprite, price_name, active):
        return button(name, place("mr", -16, 0, 200, 110), None, sprite, active=active,
                      children=[
            label("Caption", place("tc", 0, -6, 190, 44), "Buy", 30, WHITE, MC, True),
            image("MoneyIcon", place("bc", -60, 12, 44, 44, "bc"), "icon_money", aspect=True),
            label(price_name, place("bc", 40, 8, 120, 52, "bc"), "1 k", 30, WHITE, ML, True)])
    return image("skillItemPrefab", place("tl", 0, 0, 880, 170), "panel_bg_small", CARD,
                 sliced=True, active=False, children=[
        image("skill_img", place("ml", 16, 0, 130, 130), "icon_skill_income_2", aspect=True),
        label("skill_name_text", place("tl", 166, -14, 480, 52), "Better Filing", 36, INK, ML,
              True),
        label("skill_desc_text", place("tl", 166, -68, 480, 90),
              "Ministry of Finance income x2", 26, INK_SOFT, UL),
        buy("upgrade_obj", "btn_green", "skill_price_text", True),
        buy("grey_obj", "btn_grey", "skill_price2_text", False),
    ], fields=("UI_SkillItem", {"skill_img": "skill_img", "skill_name_text": "skill_name_text",
                                "skill_desc_text": "skill_desc_text",
                                "upgrade_obj": "upgrade_obj",
                                "skill_price_text": "upgrade_obj/skill_price_text",
                                "grey_obj": "grey_obj",
                                "skill_price2_text": "grey_obj/skill_price2_text"}, {}))


def skill_popup():
    body = [
        scroll_list("scrollView_obj", fill(20, 30, 20, 150), "skillItemRoot", (), 14, 10),
        obj("allUpgraded_obj", fill(40, 60, 40, 170), {}, [
            image("Check", place("c", 0, 80, 160, 160), "icon_check", aspect=True),
            label("Label", place("c", 0, -60, 760, 80), "All skills upgraded!", 40, INK, MC,
                  True)], active=False),
        skill_row_template(),
    ]
    return popup("View_SkillUpgradePopup", (960, 1000), "Skills", body, fields=(
        "View_SkillUpgradePopup", {
            "close_obj": "Window/close_obj", "skillItemPrefab": "Window/skillItemPrefab",
            "skillItemRoot": "Window/scrollView_obj/Viewport/skillItemRoot",
            "scrollView_obj": "Window/scrollView_obj",
            "allUpgraded_obj": "Window/allUpgraded_obj"}, {}))


def offline_popup():
    body = [
        label("Message", place("tc", 0, -170, 720, 100),
              "While you were away, your offices kept working.", 32, INK_SOFT, MC),
        icon_text("MoneyRow", place("tc", 0, -300, 560, 110, "tc"), "icon_money",
                  "money_text", "1.5 k", 52, INK, icon_px=96),
        icon_text("ExpRow", place("tc", 0, -430, 560, 110, "tc"), "icon_exp", "exp_text", "12",
                  52, INK, icon_px=96),
        button("claim_obj", place("bc", 0, 50, 380, 120), "Claim", "btn_green", 44),
    ]
    return popup("View_OfflineEarningsPopup", (820, 740), "Welcome Back!", body, fields=(
        "View_OfflineEarningsPopup", {"money_text": "Window/MoneyRow/money_text",
                                      "exp_text": "Window/ExpRow/exp_text",
                                      "close_obj": "Window/close_obj",
                                      "claim_obj": "Window/claim_obj"}, {}))


def setting_popup():
    def switch_row(name, y, icon, text):
        return obj(name + "Row", place("tc", 0, y, 760, 110, "tc"), {}, [
            image("Icon", place("ml", 0, 0, 96, 96), icon, aspect=True),
            label("Label", place("ml", 120, 0, 400, 80), text, 40, INK, ML, True),
            obj(name, place("mr", 0, 0, 180, 90), {}, [
                image("switchOn", fill(), "toggle_on", raycast=True, aspect=True,
                      extra={"Button": {"transition": 1}}),
                image("switchOff", fill(), "toggle_off", raycast=True, aspect=True,
                      active=False, extra={"Button": {"transition": 1}})])])

    def link(name, anchor, x, y, text):
        return button(name, place(anchor, x, y, 370, 100), text, "btn_blue", 30)

    body = [
        switch_row("btnMusic", -170, "icon_music", "Music"),
        switch_row("btnSound", -300, "icon_sound", "Sound"),
        switch_row("btnVibration", -430, "icon_vibration", "Vibration"),
        link("btnPrivacy", "tl", 70, -580, "Privacy Policy"),
        link("btnInGame", "tr", -70, -580, "Terms of Service"),
        link("btnPrivacy2", "tl", 70, -700, "Privacy Settings"),
        link("btnQuit", "tr", -70, -700, "Quit Game"),
        label("textVersion", place("bc", 0, 30, 400, 50), "v", 28, INK_SOFT, MC),
    ]
    return popup("View_SettingPopup", (900, 920), "Settings", body, close_name="btnClose",
                 bg_name="bg", bg_closes=True, fields=("View_SettingPopup", {
                     "btnMusic": {"switchOn": "Window/btnMusicRow/btnMusic/switchOn",
                                  "switchOff": "Window/btnMusicRow/btnMusic/switchOff"},
                     "btnSound": {"switchOn": "Window/btnSoundRow/btnSound/switchOn",
                                  "switchOff": "Window/btnSoundRow/btnSound/switchOff"},
                     "btnVibration": {
                         "switchOn": "Window/btnVibrationRow/btnVibration/switchOn",
                         "switchOff": "Window/btnVibrationRow/btnVibration/switchOff"},
                     "btnPrivacy": "Window/btnPrivacy", "btnInGame": "Window/btnInGame",
                     "btnPrivacy2": "Window/btnPrivacy2", "btnQuit": "Window/btnQuit",
                     "btnClose": "Window/btnClose", "bg": "bg",
                     "textVersion": "Window/textVersion"}, {}))


def approval_popup():
    body = [
        image("icon", place("tc", 0, -160, 200, 200, "tc"), EMOJIS[3], aspect=True),
        label("score_txt", place("tc", 0, -370, 300, 80, "tc"), "3.0", 64, INK, MC, True),
        fill_stars("starRoot", place("tc", 0, -460, 5 * 80 + 4 * 12, 80, "tc"), 5, 80, 12, 3.0),
        label("ProfitCaption", place("tc", -140, -570, 300, 60, "tc"), "Income bonus", 32,
              INK_SOFT, MR),
        label("profit_txt", place("tc", 130, -570, 200, 60, "tc"), "+0%", 44, GREEN, ML, True),
        label("profit2_txt", place("tc", 130, -570, 200, 60, "tc"), "-50%", 44, RED, ML, True,
              active=False),
        button("tips_obj", place("bl", 30, 30, 96, 96), "?", "btn_blue", 50),
        image("tips_content_obj", place("bl", 30, 140, 600, 220), "panel_bg", CARD,
              sliced=True, raycast=True, active=False, children=[
            label("Text", fill(30, 20, 90, 20),
                  "Public approval reflects how the nation sees you. Your choices during "
                  "receptions may affect it.", 28, INK, UL),
            close_button("tips_close_obj", place("tr", -10, -10, 72, 72))]),
    ]
    return popup("View_ApprovalPopup", (860, 780), "Public Approval", body,
                 bg_name="close2_obj", bg_closes=True, fields=("View_ApprovalPopup", {
                     "icon": "Window/icon", "starRoot": "Window/starRoot",
                     "score_txt": "Window/score_txt", "profit_txt": "Window/profit_txt",
                     "profit2_txt": "Window/profit2_txt", "close_obj": "Window/close_obj",
                     "close2_obj": "close2_obj", "tips_obj": "Window/tips_obj",
                     "tips_content_obj": "Window/tips_content_obj",
                     "tips_close_obj": "Window/tips_content_obj/tips_close_obj"},
                     {"sprites": {"emojis": EMOJIS}}))


def reception_popup():
    choice = button("ChoiceButton", place("tl", 0, 0, 900, 120), None, "btn_white", children=[
        label("Text", fill(30, 10, 30, 6), "We welcome you as a friend of our nation.", 32,
              INK, MC, True)])
    root = obj("buttonRoot", place("bc", 0, 60, 900, 400), {
        "VerticalLayoutGroup": {"spacing": 20, "childAlignment": LC, "childControlWidth": True,
                                "childControlHeight": False, "childForceExpandWidth": True,
                                "childForceExpandHeight": False}}, [choice])
    return obj("View_ReceptionPopup", fill(), {}, [root], active=False,
               fields=("View_ReceptionPopup", {"buttonRoot": "buttonRoot"},
                       {"templates": {"choice": "buttonRoot/ChoiceButton"}}))


def reception_summary_popup():
    body = [
        label("Message", place("tc", 0, -170, 700, 70), "The visit went well!", 36, INK_SOFT,
              MC),
        icon_text("GemReward", place("tc", -150, -280, 260, 110, "tc"), "icon_gem", "gem_text",
                  "+3", 52, INK, icon_px=96),
        icon_text("ExpReward", place("tc", 150, -280, 260, 110, "tc"), "icon_exp", "exp_text",
                  "+20", 52, INK, icon_px=96),
        button("close_obj", place("bc", 0, 50, 380, 120), "Collect", "btn_green", 44),
    ]
    return popup("View_ReceptionSummaryPopup", (780, 620), "Reception Complete", body,
                 close_name="close2_obj", fields=("View_ReceptionSummaryPopup", {
                     "gem_text": "Window/GemReward/gem_text",
                     "exp_text": "Window/ExpReward/exp_text", "close_obj": "Window/close_obj",
                     "close2_obj": "Window/close2_obj"}, {}))


def guide_panel():
    box = image("dialogue_rectTran", place("bc", 0, 300, 1000, 320, "c"), "panel_bg", PANEL,
                sliced=True, children=[
        image("Portrait", place("tl", 24, 110, 150, 150), "icon_position", aspect=True),
        image("NameTag", place("tl", 190, 40, 300, 70), "btn_blue", sliced=True, children=[
            label("Label", fill(10, 6, 10, 0), "Chief of Staff", 30, WHITE, MC, True)]),
        label("dialogue_text", fill(40, 70, 40, 80),
              "Congratulations on your inauguration, Mr. President.", 34, INK, UL),
        label("skip_obj", place("br", -30, 16, 400, 44), "Tap to continue", 26, INK_SOFT, MR,
              True),
    ])
    return obj("View_GuideTalkPanel", fill(), {}, [
        image("bg", fill(), None, "#0b102070", raycast=True,
              extra={"Button": {"transition": 0}}),
        box], active=False, fields=("View_GuideTalkPanel", {
            "bg": "bg", "dialogue_text": "dialogue_rectTran/dialogue_text",
            "skip_obj": "dialogue_rectTran/skip_obj",
            "dialogue_rectTran": "dialogue_rectTran"}, {}))


def new_car_popup():
    body = [
        image("car_img", place("tc", 0, -160, 300, 300, "tc"), "icon_boost", aspect=True),
        label("carName_text", place("tc", 0, -480, 700, 80, "tc"), "Patrol Car", 48, INK, MC,
              True),
        button("sendOut_obj", place("bc", 0, 50, 380, 120), "Send Out", "btn_green", 44),
    ]
    return popup("View_NewCarPopup", (800, 780), "New Car!", body, fields=(
        "View_NewCarPopup", {"carName_text": "Window/carName_text", "car_img": "Window/car_img",
                             "close_obj": "Window/close_obj",
                             "sendOut_obj": "Window/sendOut_obj"}, {}))


# ---- debug tools: the hidden button of the frame-rate overlay -------------------------------

def debug_widgets():
    """The hidden button that toggles the frame-rate overlay after five quick presses: a clear
    square in the bottom right corner, where the overlay shows, that takes presses and shows
    nothing. (The bottom left is where the pointer rests before it first moves.)"""
    return [image("SettingFPSButton", place("br", 0, 0, 120, 120), None, CLEAR, raycast=True,
                  extra={"Button": {"transition": 0}},
                  fields=("SettingFPSClickHandler", {"button": "."}, {}))]


def main_ui():
    safe = obj("SafeArea", fill(), {"SafeArea": {}}, [
        button("setting_obj", place("tr", -20, -20, 110, 110), None, "btn_white", children=[
            image("Icon", fill(8, 8, 8, 8), "icon_settings", aspect=True)]),
        approval_meter(),
        double_speed_button(),
        button("skillUpgrade_obj", place("tr", -20, -470, 130, 150), None, "btn_white",
               children=[image("Icon", place("tc", 0, -10, 96, 96), "icon_skill", aspect=True),
                         label("Label", place("bc", 0, 6, 130, 40), "Skills", 26, INK, MC,
                               True)]),
        task_slots(),
        reception_button(),
    ])
    panels = [level_up_bubble(), unlock_bubble(), upgrade_popup(), skill_popup(),
              offline_popup(), setting_popup(), approval_popup(), reception_popup(),
              reception_summary_popup(), new_car_popup(), guide_panel()]
    panels = debug_widgets() + panels  # the hidden button lies under every panel
    # The hand's pivot is its fingertip, so the guide puts the tip on what it points at.
    finger_rect = dict(place("c", 0, 0, 140, 140), pivot=FINGERTIP)
    finger = image("guideFinger", finger_rect, "guide_hand", active=False, aspect=True)
    return canvas("View_MainUI", 20, [safe] + panels + [finger], fields=("View_MainUI", {
        "View_PoliceStationUnlockPopup": "View_PoliceStationUnlockPopup",
        "View_NewCarPopup": "View_NewCarPopup",
        "View_PoliceStationLevelUpPopup": "View_PoliceStationLevelUpPopup",
        "View_UpgradePopup": "View_UpgradePopup",
        "View_SkillUpgradePopup": "View_SkillUpgradePopup",
        "View_OfflineEarningsPopup": "View_OfflineEarningsPopup",
        "View_SettingPopup": "View_SettingPopup", "View_ApprovalPopup": "View_ApprovalPopup",
        "View_ReceptionPopup": "View_ReceptionPopup",
        "View_ReceptionSummaryPopup": "View_ReceptionSummaryPopup",
        "View_GuideTalkPanel": "View_GuideTalkPanel", "guideFinger": "guideFinger",
        "skillUpgrade_obj": "SafeArea/skillUpgrade_obj", "buttonGem_obj": "SafeArea/buttonGem_obj",
        "setting_obj": "SafeArea/setting_obj", "approval_obj": "SafeArea/approval_obj",
        "UI_ChapterAndTask": "SafeArea/UI_ChapterAndTask"}, {}))


# ---- game components ----------------------------------------------------------------------

# The display's classes that the game has built, with the fields each one reflects: the
# generator puts the component on its tagged object with those fields (paths relative to the
# object, as the tags give them). The other tags stay a plan in HUD.nodes.json.
PLACED = {
    "View_TopUI": ["money_text", "gem_text", "money_fly", "gem_fly", "exp_Fly", "gem_obj",
                   "UI_Document"],
    "View_MainUI": ["View_UpgradePopup", "View_SettingPopup", "buttonGem_obj", "setting_obj",
                    "View_ReceptionPopup", "View_ReceptionSummaryPopup"],
    "View_ReceptionPopup": ["buttonRoot"],
    "View_ReceptionSummaryPopup": ["gem_text", "exp_text", "close_obj", "close2_obj"],
    "View_UpgradePopup": ["name_text", "scrollView", "top", "page", "content", "close1_obj",
                          "close2_obj", "left_obj", "right_obj", "buttonPage1", "buttonPage2"],
    "UI_UpgradeItem": ["progress_obj", "slider", "lv_min_txt", "lv_max_txt", "gem_obj",
                       "item_icon", "item_text", "property_txt", "decription_txt",
                       "item_icon2", "buffed_value_txt", "buff_value_txt", "level_txt",
                       "upgrade_obj", "price_txt", "upgrade_grey_obj", "price2_txt", "max_obj"],
    # The row it drives is found among its parents when first used.
    "ButtonPressHandler": [],
    "UI_RecrptionButton": ["icon", "slider", "progress_txt", "receive_obj"],
    "UI_Document": ["slider", "progress_txt", "receive", "receiveShowFx", "documentShowFx",
                    "receiveLoopFx"],
    "UI_DoubleSpeedButton": ["buy_obj", "price_obj", "countdown_obj", "grey_obj", "price2_obj",
                             "countdown_text"],
    "View_OfflineEarningsPopup": ["money_text", "exp_text", "close_obj", "claim_obj"],
    "View_SettingPopup": ["btnMusic", "btnSound", "btnVibration", "btnPrivacy", "btnInGame",
                          "btnPrivacy2", "btnQuit", "btnClose", "bg", "textVersion"],
}


# ---- the station bubbles, the skills panel and the approval meter and panel -----------------

PLACED.update({
    "View_PoliceStationLevelUpPopup": [
        "level_text", "name_text", "star_trans", "star_slider", "income_text",
        "vehicle_type_img", "vehicle_count_text", "levelUp_obj", "price_text", "grey_obj",
        "price2_text", "max_obj", "bonus_tip1_obj", "bonus_tip2_obj"],
    "View_PoliceStationUnlockPopup": ["unlock_obj", "price_text", "grey_obj", "price2_text"],
    "View_SkillUpgradePopup": ["close_obj", "skillItemPrefab", "skillItemRoot", "scrollView_obj",
                               "allUpgraded_obj"],
    "UI_SkillItem": ["skill_img", "skill_name_text", "skill_desc_text", "upgrade_obj",
                     "skill_price_text", "grey_obj", "skill_price2_text"],
    # "emojis" holds sprite names, not paths.
    "UI_ApprovalButton": ["icon", "starRoot", "score_txt", "emoji_obj", "emojis"],
    "View_ApprovalPopup": ["icon", "starRoot", "score_txt", "profit_txt", "profit2_txt",
                           "emojis", "close_obj", "close2_obj", "tips_obj", "tips_content_obj",
                           "tips_close_obj"],
})
PLACED["View_MainUI"] += ["View_PoliceStationUnlockPopup", "View_PoliceStationLevelUpPopup",
                          "View_SkillUpgradePopup", "View_ApprovalPopup", "skillUpgrade_obj",
                          "approval_obj"]

# ---- end of the bubbles, skills and approval ------------------------------------------------

# ---- placed: the level bar and the guide dialogue panel -----------------------------------

def place_level_bar_and_guide_panel(placed):
    """The level bar on the top bar and the guides' dialogue panel and pointing hand, with the
    fields that reach them from View_TopUI and View_MainUI."""
    placed["View_TopUI"].append("UI_Level")
    placed["View_MainUI"] += ["View_GuideTalkPanel", "guideFinger"]
    placed["UI_Level"] = ["slider", "level_text", "progress_txt", "starFx"]
    placed["View_GuideTalkPanel"] = ["bg", "dialogue_text", "skip_obj", "dialogue_rectTran"]


place_level_bar_and_guide_panel(PLACED)

# ---- end of the level bar and the guide dialogue panel ------------------------------------

# The debug tools' and the new-car panel's components (kept apart from the entries above).
PLACED["View_MainUI"] = PLACED["View_MainUI"] + ["View_OfflineEarningsPopup", "View_NewCarPopup"]
PLACED["View_NewCarPopup"] = ["carName_text", "car_img", "close_obj", "sendOut_obj"]
PLACED["SettingFPSClickHandler"] = ["button"]

# The task panel and its slots (set up by the task system in the patrol scene).
PLACED["View_MainUI"] = PLACED["View_MainUI"] + ["UI_ChapterAndTask"]
PLACED["UI_ChapterAndTask"] = ["taskItem"]
PLACED["UI_TaskItem"] = ["ani", "taskDetail_text", "slider", "taskProgress_text", "completed_obj",
                         "money_text"]


def place_component(node, cls, fields, sprites=None):
    """Puts the component on its object: object paths from `fields`, sprite names from
    `sprites`."""
    values = dict(fields, **(sprites or {}))
    missing = [f for f in PLACED[cls] if f not in values]
    if missing:
        sys.exit("gen_hud: %s on %s has no path for %s" % (cls, node["name"], missing))
    node["components"][cls] = {f: values[f] for f in PLACED[cls]}


# ---- field paths --------------------------------------------------------------------------

def resolve(base, rel):
    parts = base.split("/")
    for seg in rel.split("/"):
        if seg == "..":
            parts.pop()
        elif seg != ".":
            parts.append(seg)
    return "/".join(parts)


def collect(node, path, paths, classes):
    """Strips the field tags, checks names are unique among siblings and gathers every
    object path and each tagged instance's field paths."""
    paths.add(path)
    tag = node.pop("_fields", None)
    names = [c["name"] for c in node.get("children", [])]
    dup = {n for n in names if names.count(n) > 1}
    if dup:
        sys.exit("gen_hud: duplicate child names under %s: %s" % (path, sorted(dup)))
    for c in node.get("children", []):
        collect(c, path + "/" + c["name"], paths, classes)
    if tag:
        cls, fields, extras = tag

        def walk(v):
            if isinstance(v, str):
                return resolve(path, v)
            if isinstance(v, list):
                return [walk(x) for x in v]
            return {k: walk(x) for k, x in v.items()}
        entry = {"object": path, "fields": walk(fields)}
        if cls in PLACED:
            place_component(node, cls, fields, extras.get("sprites"))
            entry["placed"] = PLACED[cls]
        if "templates" in extras:
            entry["templates"] = walk(extras["templates"])
        if "sprites" in extras:
            entry["sprites"] = extras["sprites"]
        classes.setdefault(cls, []).append(entry)


def check_paths(classes, paths):
    def walk(v):
        if isinstance(v, str):
            if v not in paths:
                sys.exit("gen_hud: no object at %s" % v)
        elif isinstance(v, list):
            for x in v:
                walk(x)
        else:
            for x in v.values():
                walk(x)
    for entries in classes.values():
        for e in entries:
            walk(e["object"])
            walk(e["fields"])
            walk(e.get("templates", {}))


def check_sprites(trees, entries):
    manifest = os.path.join(ROOT, "tools", "sprites.json")
    known = set(json.load(open(manifest))["sprites"]) if os.path.exists(manifest) else None
    if known is None:
        return
    used = set()

    def walk(n):
        s = n["components"].get("Image", {}).get("sprite")
        if s:
            used.add(s)
        for c in n.get("children", []):
            walk(c)
    for t in trees:
        walk(t)
    for e in entries:
        for names in e.get("sprites", {}).values():
            used.update(names)
    sprite_dir = os.path.join(ROOT, "data", "sprites")
    missing = sorted(s for s in used
                     if s not in known and not os.path.exists(os.path.join(sprite_dir, s + ".png")))
    if missing:
        sys.exit("gen_hud: sprites not in tools/sprites.json: %s" % missing)


def write(path, data):
    text = json.dumps(data, indent=1, ensure_ascii=False) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


# ---- the display's layer ------------------------------------------------------------------


def on_ui_layer(tree):
    """Puts every object of a display tree on the "UI" layer: the camera control takes no drag
    that starts on the display, and tells the display from the world by that layer."""
    tree["layer"] = "UI"
    for child in tree.get("children", []):
        on_ui_layer(child)


def main():
    os.makedirs(OUT, exist_ok=True)
    trees = {"HUD_TopUI": top_ui(), "HUD_MainUI": main_ui()}
    for tree in trees.values():
        on_ui_layer(tree)
    classes, paths = {}, set()
    for tree in trees.values():
        collect(tree, tree["name"], paths, classes)
    check_paths(classes, paths)
    check_sprites(trees.values(), [e for v in classes.values() for e in v])
    for name, tree in trees.items():
        write(os.path.join(OUT, name + ".json"), tree)
    write(os.path.join(ROOT, "data", "animators", TASK_ITEM_CONTROLLER + ".json"),
          task_item_controller())
    ordered = {k: classes[k] for k in sorted(classes)}
    write(os.path.join(OUT, "HUD.nodes.json"), {
        "_comment": "Object paths (from the template root's name) that each HUD class's fields "
                    "point at, one entry per instance; 'sprites' lists sprite names for "
                    "fields that hold pictures rather than objects; 'placed' lists the fields "
                    "of a component the generator has put on the object.",
        "classes": ordered})


if __name__ == "__main__":
    main()
