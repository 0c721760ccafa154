#!/usr/bin/env python3
"""Writes the main scene "Map1 Area" (data/scenes/Map1 Area.json), the patrol scene, its templates
(data/templates/*.json), the animator controllers (data/animators/*.json) and the list of named
nodes that the game code looks up (data/scenes/Map1 Area.nodes.json).

Run from anywhere: `python3 tools/gen_scene.py [--data DIR] [--quiet]`. Standard library only and
deterministic: the same tables give the same bytes.

The building
------------
Four wings around a courtyard, each a 24-unit deep block with a 4-unit corridor down its middle
and rooms of 14 x 10 on both sides; the corners are open lobbies that join the corridors into a
ring, and a street runs round the outside. Rooms on the courtyard side of the ring form the first
secretary route (2, 3, 9, 10, 15, 16, 18), rooms on the outer side the second (5, 6, 11, 12, 20,
21, 22); both read clockwise, so a secretary walks each route in one direction round the ring.
The middle slot of every wing's courtyard side is an open hall from its corridor to the courtyard,
where the restrooms, the lounge and the meeting room stand, one in each corner (the gym faces the
east wing's hall): a worker takes a break about every fifth work cycle and earns nothing while it
walks, so the rooms it visits stand where every office reaches them soonest. A room's spots are
numbered from its door inwards, since a visitor takes the lowest free one; the gaps between the
work-place models of a row let workers walk straight to and from the door.

Every station is an object under /AreaNodes/Area_<k>/Rooms, in id order, so its place in the
hierarchy is its id. A station's local +z points at its door; its floor is at y = 0 and
every point a character walks to lies on the floor. Walls carry navigation modifiers that carve
them out of the mesh; furniture that blocks a walk carries one too. Work places and action spots
are laid out for the highest position level of the tables.

The scene holds the engine components and the game's build setting, base numbers and play-time
counter (GameConfig, DataConfig, TimeHandler). The nodes file names, per game component, the
object that carries it, the children it finds by name, its design-time fields and the widgets
(Text, Image, Slider, Canvas, FeedbackPlayer) that the nodes it writes carry; the scene test
follows the same list and requires every listed component the game has registered to be on its
object. The components the game has built are placed here, each feature by its own function
(world_start_components, area_components, room_components, ...); the rest of the list is where
the others will go. World labels are world-space canvases (UI_SCALE world units per canvas unit)
that turn to the camera. The police mode's objects are not in this scene: the patrol scene
"Map1 Area Patrol" (data/scenes/Map1 Area Patrol.json, with its own nodes file) is the same
building plus police_mode(), whose PatrolStart starts the mode after the world's start-up.
"""

import argparse
import csv
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# ---- sizes ---------------------------------------------------------------------------------

ROOM_W = 14.0  # along the corridor
ROOM_D = 10.0  # from the back wall to the corridor wall
CORRIDOR = 4.0
WING_D = 2 * ROOM_D + CORRIDOR  # 24
WING_L = 3 * ROOM_W  # 42
HALF = WING_L / 2 + WING_D  # 45: half the building's side
INNER = WING_L / 2  # 21: half the courtyard's side
STREET = 10.0
WALL_T = 0.2
WALL_H = 1.6  # low walls, so the camera sees into the rooms from above
DOOR_W = 2.4
FLOOR_Y = 0.0
DESK_H = 0.75

# ---- design values of the state components and the HUD ------------------------------------

BUILD_TYPE_APK = 0  # EBuildType of an ordinary build
PLAY_TIME_SAVE_INTERVAL = 60.0  # game-time seconds between two saves of the play time
HUD = "/UIRoot/HUD"
HUD_MAIN_CANVAS = HUD + "/Canvas"  # the main UI's screen canvas, found by that name

# ---- colours -------------------------------------------------------------------------------

C = {
    "ground": [0.42, 0.56, 0.33],
    "street": [0.36, 0.36, 0.38],
    "kerb": [0.72, 0.72, 0.70],
    "courtyard": [0.50, 0.68, 0.38],
    "path": [0.80, 0.74, 0.60],
    "corridor": [0.86, 0.83, 0.76],
    "lobby": [0.78, 0.74, 0.66],
    "hall_floor": [0.82, 0.78, 0.68],
    "wall": [0.95, 0.93, 0.88],
    "wall_outer": [0.80, 0.74, 0.66],
    "president_floor": [0.62, 0.12, 0.16],
    "secretariat_floor": [0.56, 0.66, 0.80],
    "office_floor": [0.45, 0.62, 0.86],
    "locked": [0.46, 0.47, 0.50],
    "locked_top": [0.58, 0.59, 0.62],
    "area_lock": [0.52, 0.53, 0.56],
    "padlock": [0.95, 0.78, 0.20],
    "desk": [0.55, 0.38, 0.22],
    "desk_dark": [0.36, 0.22, 0.12],
    "monitor": [0.12, 0.12, 0.14],
    "chair": [0.20, 0.22, 0.28],
    "cabinet": [0.60, 0.62, 0.66],
    "folder": [0.96, 0.84, 0.45],
    "folder_open": [0.98, 0.96, 0.90],
    "plant_pot": [0.60, 0.36, 0.24],
    "leaf": [0.22, 0.55, 0.25],
    "trunk": [0.42, 0.30, 0.20],
    "door": [0.48, 0.30, 0.18],
    "flag": [0.20, 0.30, 0.70],
    "gold": [0.98, 0.80, 0.15],
    "water": [0.35, 0.60, 0.85],
    "sofa": [0.70, 0.30, 0.30],
    "marker": [1.0, 0.2, 0.8],
}
# Room kinds by the table's room type: floor colour and the work-place model.
ROOM_LOOK = {
    1: ([0.55, 0.82, 0.84], "toilet_stall"),  # Toilet
    2: ([0.86, 0.66, 0.42], "lounge_sofa"),  # Lounge
    3: ([0.70, 0.58, 0.82], "meeting_seat"),  # MeetingRoom
    4: ([0.92, 0.52, 0.30], "gym_machine"),  # Gym
    5: ([0.86, 0.74, 0.36], "reception_host"),  # ReceptionRooom
    6: ([0.90, 0.86, 0.52], "canteen_table"),  # Canteen
}

# ---- the layout ----------------------------------------------------------------------------

# Wing id (= area id) -> (which side, its stations as (inner slots, outer slots)), slots listed
# clockwise. The Secretariat takes two outer slots. A slot holding None is a hall: the middle
# inner slot of every wing opens its corridor onto the courtyard.
WINGS = {
    0: ("west", [2, None, 3], [1, 1, 0]),
    1: ("north", [9, None, 10], [5, 6, 8]),
    2: ("east", [15, None, 16], [11, 14, 12]),
    3: ("south", [17, None, 18], [20, 21, 22]),
}
# The rooms staff visit on a break stand in the courtyard, the middle of the building, which the
# halls join to every corridor: each in the courtyard's corner next to its own wing, given as
# the signs (x, z) of that corner. Every office then has restrooms, the lounge and the meeting
# room within a short walk; the gym faces its wing's hall across the corridor.
COURTYARD = {
    0: [(4, (-1, 1))],
    1: [(7, (1, 1))],
    2: [(13, (1, -1))],
    3: [(19, (-1, -1))],
}
COURT_ROOM_IN = 6.0  # distance of a courtyard room's door wall from the courtyard's axis
COURT_EDGE = 3.0  # the lawn between a courtyard room and the wings' back walls
FOLDER_HEIGHT = 0.07  # world units between stacked folders (a folder is 0.06 thick)
TAKE_ORDER_1 = [2, 3, 9, 10, 15, 16, 18]
TAKE_ORDER_2 = [5, 6, 11, 12, 20, 21, 22]
CORRIDOR_MID = INNER + ROOM_D + CORRIDOR / 2  # 33: distance of a corridor's axis from the centre


def slot_along(wing, k):
    """Coordinate along the wing of slot k (clockwise order)."""
    s = (k - 1) * ROOM_W  # -14, 0, 14
    return {"west": s, "north": s, "east": -s, "south": -s}[wing]


def room_place(wing, inner, along):
    """World position of a room's centre and its yaw (local +z towards the corridor)."""
    d = INNER + ROOM_D / 2 if inner else HALF - ROOM_D / 2  # 26 or 40
    if wing == "west":
        return [-d, FLOOR_Y, along], (-90 if inner else 90)
    if wing == "east":
        return [d, FLOOR_Y, along], (90 if inner else -90)
    if wing == "north":
        return [along, FLOOR_Y, d], (0 if inner else 180)
    return [along, FLOOR_Y, -d], (180 if inner else 0)


def court_place(corner):
    """World position and yaw of a courtyard room in `corner` (signs of x and z): its long side
    runs along z and its door looks at the courtyard's north-south path."""
    sx, sz = corner
    return [sx * (COURT_ROOM_IN + ROOM_D / 2), FLOOR_Y, sz * (INNER - COURT_EDGE - ROOM_W / 2)], \
        -90 * sx


def wing_box(wing):
    """Centre and size (x, z) of a wing's footprint."""
    m = INNER + WING_D / 2  # 33
    if wing == "west":
        return (-m, 0.0), (WING_D, WING_L)
    if wing == "east":
        return (m, 0.0), (WING_D, WING_L)
    if wing == "north":
        return (0.0, m), (WING_L, WING_D)
    return (0.0, -m), (WING_L, WING_D)


# ---- object helpers ------------------------------------------------------------------------


def r3(v):
    return [round(float(x), 4) + 0.0 for x in v]


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, active=None, tag=None,
        layer=None, template=None):
    o = {}
    if template:
        o["template"] = template
    o["name"] = name
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if pos is not None and any(abs(x) > 1e-9 for x in pos):
        o["position"] = r3(pos)
    if rot is not None and any(abs(x) > 1e-9 for x in rot):
        o["rotation"] = r3(rot)
    if scale is not None:
        o["scale"] = r3(scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mesh(name, kind, pos, scale, color, rot=None, extra=None, active=None):
    comps = {"MeshFilter": {"mesh": kind}, "MeshRenderer": {"color": r3(color)}}
    if extra:
        comps.update(extra)
    return obj(name, pos, rot, scale, comps, active=active)


# A work-place model's blocking box; its base sits below the floor so that it cuts the mesh.
CARVE_SLOT = ([0, 0.4, 0], [1.4, 1.2, 0.8])


def carve(center, size):
    """A not-walkable navigation volume in the object's local space."""
    return {"NavMeshModifier": {"center": r3(center), "size": r3(size), "area": 1}}


def wall(name, pos, size, color=None, rot=None):
    """A wall box whose base sits below the floor, so it carves the walkable surface."""
    return mesh(name, "Box", [pos[0], pos[1] + size[1] / 2, pos[2]], size, color or C["wall"],
                rot=rot, extra={"NavMeshModifier": {"center": [0, 0, 0], "size": [1, 1.4, 1],
                                                    "area": 1}})


def point(name, pos, yaw=0.0):
    return obj(name, [pos[0], FLOOR_Y, pos[2]], [0, yaw, 0])


# ---- world labels --------------------------------------------------------------------------
# World-space canvases: one canvas unit is UI_SCALE world units, so a 40-unit text stands 1.2
# high. Every node the game writes carries its widget (Text, Image, Slider).

UI_SCALE = 0.03
WHITE = "#ffffffff"
MIDDLE_CENTER = 4  # text alignment


def rect(x=0.0, y=0.0, w=100.0, h=40.0):
    return {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
            "sizeDelta": [w, h], "anchoredPosition": [x, y]}


def stretch(inset=0.0):
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "offsetMin": [inset, inset], "offsetMax": [-inset, -inset]}


def ui(name, r, comps=None, children=None, active=None):
    c = {"RectTransform": r}
    c.update(comps or {})
    return obj(name, comps=c, children=children, active=active)


def label(name, r, text="", size=40, color=WHITE):
    return ui(name, r, {"Text": {"text": text, "fontSize": size, "alignment": MIDDLE_CENTER,
                                 "color": color, "raycastTarget": False}})


def picture(name, r, sprite, children=None, active=None, extra=None):
    comps = {"Image": {"sprite": sprite, "raycastTarget": False, "preserveAspect": True}}
    comps.update(extra or {})
    return ui(name, r, comps, children, active)


def bar(name, r, text=""):
    """A read-only slider with its text: the track, the fill the value stretches, the label."""
    w, h = r["sizeDelta"]
    return ui(name, r, {"Slider": {"fillRect": "Fill Area/Fill", "interactable": False,
                                   "minValue": 0, "maxValue": 1, "value": 0}}, children=[
        ui("Background", stretch(), {"Image": {"sprite": "bar_bg", "type": 1,
                                               "raycastTarget": False}}),
        ui("Fill Area", stretch(4), children=[
            ui("Fill", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0.5, 0.5],
                        "offsetMin": [0, 0], "offsetMax": [0, 0]},
               {"Image": {"sprite": "bar_fill_green", "type": 1, "raycastTarget": False}})]),
        label("Text", rect(0, 0, w, h), text, int(h * 0.7)),
    ])


def world_canvas(name, w, h, children, pos=None, active=None):
    return obj(name, pos, scale=[UI_SCALE] * 3, active=active, comps={
        "RectTransform": {"sizeDelta": [w, h]}, "Canvas": {"renderMode": 2},
        "WorldUILookAtCamera": {}}, children=children)


def punch(amount=0.15, duration=0.35, target=None):
    """A feedback player that punches the scale of its object (or of `target`)."""
    step = {"type": "ScalePunch", "amount": [amount] * 3, "duration": duration}
    if target:
        step["target"] = target
    return {"FeedbackPlayer": {"steps": [step]}}


# ---- templates -----------------------------------------------------------------------------

TEMPLATES = {}


def template(name, root):
    TEMPLATES[name] = root
    return name


def desk_model(name, top_color, with_monitor=True):
    kids = [
        mesh("Top", "Box", [0, DESK_H - 0.04, 0], [1.4, 0.08, 0.8], top_color),
        mesh("Base", "Box", [0, (DESK_H - 0.08) / 2, 0.15], [1.3, DESK_H - 0.08, 0.4],
             C["desk_dark"]),
        mesh("Chair", "Cylinder", [0, 0.25, -0.85], [0.5, 0.25, 0.5], C["chair"]),
    ]
    if with_monitor:
        kids.append(mesh("Monitor", "Box", [0, DESK_H + 0.25, 0.2], [0.6, 0.4, 0.05], C["monitor"]))
    # The desk blocks walking; the chair side stays free for the worker.
    return obj(name, comps=carve(*CARVE_SLOT), children=kids)


def build_furniture_templates():
    template("desk_office", desk_model("Desk", C["desk"]))
    template("desk_secretary", desk_model("Desk", [0.85, 0.85, 0.88]))
    template("toilet_stall", obj("Stall", comps=carve(*CARVE_SLOT), children=[
        mesh("Bowl", "Cylinder", [0, 0.22, 0.1], [0.5, 0.22, 0.6], [0.97, 0.97, 0.97]),
        mesh("Tank", "Box", [0, 0.55, 0.32], [0.55, 0.5, 0.18], [0.97, 0.97, 0.97]),
        mesh("PanelL", "Box", [-0.68, 0.8, -0.1], [0.05, 1.6, 1.1], [0.55, 0.75, 0.78]),
        mesh("PanelR", "Box", [0.68, 0.8, -0.1], [0.05, 1.6, 1.1], [0.55, 0.75, 0.78]),
    ]))
    template("lounge_sofa", obj("Sofa", comps=carve(*CARVE_SLOT), children=[
        mesh("Seat", "Box", [0, 0.25, 0], [1.4, 0.4, 0.8], C["sofa"]),
        mesh("Back", "Box", [0, 0.6, 0.32], [1.4, 0.5, 0.16], [0.60, 0.22, 0.22]),
        mesh("Cushion", "Sphere", [0.4, 0.55, 0.1], [0.3, 0.3, 0.3], [0.95, 0.85, 0.55]),
    ]))
    template("meeting_seat", obj("Seat", comps=carve(*CARVE_SLOT), children=[
        mesh("Table", "Box", [0, DESK_H - 0.04, 0], [1.4, 0.08, 0.8], [0.30, 0.20, 0.40]),
        mesh("Leg", "Cylinder", [0, 0.35, 0], [0.15, 0.35, 0.15], [0.2, 0.2, 0.2]),
        mesh("Chair", "Cylinder", [0, 0.25, -0.85], [0.5, 0.25, 0.5], [0.45, 0.35, 0.60]),
        mesh("Papers", "Box", [0.2, DESK_H + 0.01, 0], [0.4, 0.02, 0.3], [0.98, 0.98, 0.98]),
    ]))
    template("gym_machine", obj("Machine", comps=carve(*CARVE_SLOT), children=[
        mesh("Belt", "Box", [0, 0.15, 0], [0.8, 0.3, 0.8], [0.15, 0.15, 0.15]),
        mesh("Rail", "Box", [0, 0.9, 0.35], [0.8, 0.08, 0.08], [0.7, 0.7, 0.72]),
        mesh("Weight", "Cylinder", [0.55, 0.4, 0], [0.35, 0.05, 0.35], [0.3, 0.3, 0.3],
             rot=[0, 0, 90]),
    ]))
    template("reception_host", obj("Host", comps=carve(*CARVE_SLOT), children=[
        mesh("Counter", "Box", [0, 0.5, 0], [1.4, 1.0, 0.8], [0.75, 0.60, 0.30]),
        mesh("Flowers", "Sphere", [0.45, 1.15, 0], [0.3, 0.3, 0.3], [0.9, 0.3, 0.5]),
    ]))
    template("canteen_table", obj("Table", comps=carve(*CARVE_SLOT), children=[
        mesh("Top", "Box", [0, DESK_H - 0.04, 0], [1.4, 0.08, 0.8], [0.95, 0.95, 0.92]),
        mesh("Leg", "Cylinder", [0, 0.35, 0], [0.15, 0.35, 0.15], [0.6, 0.6, 0.6]),
        mesh("Tray", "Box", [0, DESK_H + 0.02, -0.15], [0.5, 0.04, 0.35], [0.90, 0.50, 0.20]),
        mesh("Stool", "Cylinder", [0, 0.22, -0.85], [0.45, 0.22, 0.45], [0.85, 0.55, 0.25]),
    ]))
    template("desk_president", obj("Desk", comps=carve([0, 0.4, 0], [2.6, 1.2, 1.1]), children=[
        mesh("Top", "Box", [0, DESK_H - 0.04, 0], [2.6, 0.08, 1.1], C["desk_dark"]),
        mesh("Front", "Box", [0, (DESK_H - 0.08) / 2, 0.45], [2.5, DESK_H - 0.08, 0.12],
             C["desk"]),
        mesh("Chair", "Box", [0, 0.7, -1.05], [0.8, 1.4, 0.5], [0.45, 0.08, 0.10]),
        mesh("Lamp", "Cylinder", [-0.95, DESK_H + 0.2, 0.2], [0.12, 0.2, 0.12], C["gold"]),
    ]))
    template("cabinet", obj("Cabinet", comps=carve([0, 0.4, 0], [1.0, 1.2, 0.6]), children=[
        mesh("Body", "Box", [0, 0.45, 0], [1.0, 0.9, 0.6], C["cabinet"]),
        mesh("Handle", "Box", [0, 0.6, -0.31], [0.3, 0.04, 0.02], [0.2, 0.2, 0.2]),
    ]))
    template("plant", obj("Plant", children=[
        mesh("Pot", "Cylinder", [0, 0.25, 0], [0.45, 0.25, 0.45], C["plant_pot"]),
        mesh("Leaves", "Sphere", [0, 0.85, 0], [0.8, 0.9, 0.8], C["leaf"]),
    ]))
    template("tree", obj("Tree", children=[
        mesh("Trunk", "Cylinder", [0, 1.2, 0], [0.6, 1.2, 0.6], C["trunk"]),
        mesh("Crown", "Sphere", [0, 3.4, 0], [3.2, 3.0, 3.2], [0.25, 0.50, 0.22]),
    ]))
    template("sofa_reception", obj("Sofa", children=[
        mesh("Seat", "Box", [0, 0.25, 0], [1.2, 0.45, 1.0], [0.55, 0.10, 0.14]),
        mesh("Back", "Box", [0, 0.65, -0.42], [1.2, 0.5, 0.16], [0.45, 0.08, 0.10]),
    ]))


def lock_looks():
    """The canvas of an unlock marker: the buyable look "UnLock" (name and price) and the
    level-needed look "Locked" (name, the level bar with "level/needed", the star with the
    level needed)."""
    w, h = 420, 220
    return world_canvas("Canvas", w, h, [ui("LockUi", stretch(), children=[
        ui("UnLock", stretch(), children=[
            label("RoomNameText (TMP)", rect(0, 40, w, 60), size=44),
            label("RoomNameText (TMP)_1", rect(0, -30, w, 60), size=48)]),
        ui("Locked", stretch(), active=False, children=[
            label("RoomNameText (TMP)", rect(0, 60, w, 60), size=44),
            bar("Slider", rect(20, -20, 300, 44)),
            picture("StarImage_1", rect(-170, -20, 64, 64), "star_filled",
                    children=[label("Text", rect(0, 0, 64, 64), size=30)])]),
    ])])


def lock_ui_tree():
    """A station's unlock marker above its locked cover."""
    return obj("LockUi", [0, 3.2, 0], children=[lock_looks()])


def build_door_template():
    # The door leaf turns about its hinge: the animator's state gives "Hinge" its pose (see the
    # door controller) through the AnimatorPose beside it. Without it the leaf stays shut while
    # the door counts as open, and the obstacle switched on then closes the doorway.
    half = DOOR_W / 2
    template("door", obj("Door", children=[
        obj("DoorAni", [-half, 0, 0], comps={"Animator": {"controller": "door"},
                                             "AnimatorPose": {}}, children=[
            obj("Hinge", children=[
                mesh("Leaf", "Box", [half, 1.05, 0], [DOOR_W - 0.1, 2.1, 0.08], C["door"],
                     extra={"NavMeshObstacle": {"enabled": False, "shape": 1,
                                                "size": [1, 1, 1]}}),
            ]),
        ]),
        obj("InnerTrigger", comps={"BoxCollider": {"isTrigger": True, "center": [0, 1, -1.1],
                                                   "size": [DOOR_W, 2, 1.8]}}),
        obj("OutTrigger", comps={"BoxCollider": {"isTrigger": True, "center": [0, 1, 1.1],
                                                 "size": [DOOR_W, 2, 1.8]}}),
    ]))


# ---- characters ----------------------------------------------------------------------------

CHARACTER_TRIGGERS = ["idle", "move_walk", "move_walk_hand_take", "idle_hand_take", "work", "sit",
                      "sit_work", "room_Lounge", "room_Gym", "wave"]
PRESIDENT_RECEPTION = ["bow", "point", "talk", "laugh", "handshake", "nod", "wave"]
GUEST_RECEPTION = ["wave", "bow", "nod", "laugh", "angry", "shrug", "clap"]

# Pose of each trigger's state: offsets of the body parts (all optional).
POSES = {
    "idle": {},
    "move_walk": {"ArmL": {"rotation": [25, 0, 0]}, "ArmR": {"rotation": [-25, 0, 0]}},
    "move_walk_hand_take": {"ArmL": {"rotation": [-70, 0, 0]}, "ArmR": {"rotation": [-70, 0, 0]}},
    "idle_hand_take": {"ArmL": {"rotation": [-70, 0, 0]}, "ArmR": {"rotation": [-70, 0, 0]}},
    "work": {"ArmL": {"rotation": [-60, 0, 0]}, "ArmR": {"rotation": [-50, 0, 0]},
             "Head": {"rotation": [15, 0, 0]}},
    "sit": {"Body": {"position": [0, -0.35, 0]}, "Head": {"position": [0, -0.35, 0]},
            "ArmL": {"position": [0, -0.35, 0]}, "ArmR": {"position": [0, -0.35, 0]}},
    "sit_work": {"Body": {"position": [0, -0.35, 0]},
                 "Head": {"position": [0, -0.35, 0], "rotation": [20, 0, 0]},
                 "ArmL": {"position": [0, -0.35, 0], "rotation": [-60, 0, 0]},
                 "ArmR": {"position": [0, -0.35, 0], "rotation": [-60, 0, 0]}},
    "room_Lounge": {"Body": {"position": [0, -0.35, 0]}, "Head": {"position": [0, -0.4, 0.1]},
                    "ArmL": {"position": [0, -0.35, 0]}, "ArmR": {"position": [0, -0.35, 0]}},
    "room_Gym": {"ArmL": {"rotation": [0, 0, 150]}, "ArmR": {"rotation": [0, 0, -150]}},
    "wave": {"ArmR": {"rotation": [0, 0, -150]}},
    "bow": {"Head": {"position": [0, -0.15, 0.2], "rotation": [40, 0, 0]}},
    "point": {"ArmR": {"rotation": [-90, 0, 0]}},
    "talk": {"ArmL": {"rotation": [-40, 0, 20]}, "ArmR": {"rotation": [-40, 0, -20]}},
    "laugh": {"Head": {"rotation": [-25, 0, 0]}},
    "handshake": {"ArmR": {"rotation": [-75, 0, 0]}},
    "nod": {"Head": {"rotation": [25, 0, 0]}},
    "angry": {"ArmL": {"rotation": [0, 0, 60]}, "ArmR": {"rotation": [0, 0, -60]},
              "Head": {"rotation": [0, 0, 10]}},
    "shrug": {"ArmL": {"rotation": [0, 0, 40]}, "ArmR": {"rotation": [0, 0, -40]}},
    "clap": {"ArmL": {"rotation": [-80, 20, 0]}, "ArmR": {"rotation": [-80, -20, 0]}},
}
# One-shot gestures, and the state they fall back to.
GESTURE_RETURN = {"wave": "idle", "bow": "sit", "point": "sit", "talk": "sit", "laugh": "sit",
                  "handshake": "sit", "nod": "sit", "angry": "sit", "shrug": "sit", "clap": "sit"}
# Seated gestures keep the seated offsets of the body.
SEATED = {"bow", "point", "talk", "laugh", "handshake", "nod", "angry", "shrug", "clap"}


def controller(triggers, seated_gestures):
    states, transitions = [], []
    sit = POSES["sit"]
    for t in triggers:
        pose = {k: dict(v) for k, v in POSES[t].items()}
        if t in seated_gestures and t in SEATED:
            for part, off in sit.items():
                pose.setdefault(part, {}).setdefault("position", off["position"])
        st = {"name": t, "clip": t, "length": 1.0}
        if t in GESTURE_RETURN:
            st["loop"] = False
            st["length"] = 1.2
        if pose:
            st["pose"] = pose
        states.append(st)
        transitions.append({"from": "Any", "to": t, "trigger": t})
    for t in triggers:
        if t in GESTURE_RETURN and GESTURE_RETURN[t] in triggers:
            transitions.append({"from": t, "to": GESTURE_RETURN[t], "exitTime": 1})
    return {"parameters": [{"name": t, "type": "Trigger"} for t in triggers],
            "defaultState": "idle", "states": states, "transitions": transitions}


def ordered_unique(items):
    out = []
    for i in items:
        if i not in out:
            out.append(i)
    return out


def build_controllers(guest_triggers, president_triggers):
    ctrls = {
        "president": controller(ordered_unique(CHARACTER_TRIGGERS + president_triggers), SEATED),
        "guest": controller(ordered_unique(CHARACTER_TRIGGERS + guest_triggers), SEATED),
        "secretary": controller(CHARACTER_TRIGGERS, set()),
        "staff": controller(CHARACTER_TRIGGERS, set()),
    }
    door_states = [
        {"name": "IdleClose", "length": 0.5},
        {"name": "OutOpen", "length": 0.5, "loop": False,
         "pose": {"Hinge": {"rotation": [0, -90, 0]}}},
        {"name": "InnerOpen", "length": 0.5, "loop": False,
         "pose": {"Hinge": {"rotation": [0, 90, 0]}}},
        {"name": "OutClose", "length": 0.4, "loop": False,
         "pose": {"Hinge": {"rotation": [0, -30, 0]}}},
        {"name": "InnerClose", "length": 0.4, "loop": False,
         "pose": {"Hinge": {"rotation": [0, 30, 0]}}},
    ]
    names = [s["name"] for s in door_states]
    ctrls["door"] = {
        "parameters": [{"name": n, "type": "Trigger"} for n in names],
        "defaultState": "IdleClose",
        "states": door_states,
        "transitions": [{"from": "Any", "to": n, "trigger": n} for n in names] + [
            {"from": "OutClose", "to": "IdleClose", "exitTime": 1},
            {"from": "InnerClose", "to": "IdleClose", "exitTime": 1}],
    }
    return ctrls


def body_model(name, body, head, ctrl, extra=None):
    kids = [
        mesh("Body", "Capsule", [0, 0.6, 0], [0.7, 0.6, 0.55], body),
        mesh("Head", "Sphere", [0, 1.5, 0], [0.5, 0.5, 0.5], head),
        mesh("ArmL", "Capsule", [-0.42, 0.8, 0], [0.18, 0.3, 0.18], body),
        mesh("ArmR", "Capsule", [0.42, 0.8, 0], [0.18, 0.3, 0.18], body),
    ]
    if extra:
        kids.extend(extra)
    return obj(name, comps={"Animator": {"controller": ctrl}}, children=kids)


ROLE_JOBS = {"President": 0, "Staff": 1, "Secretary": 2}


def one_shot(seconds):
    """A feedback player for an effect that plays when it is switched on (the game replays it by
    switching it off and on) and switches itself off after `seconds`."""
    return {"FeedbackPlayer": {"playOnEnable": True, "steps": [
        {"type": "ScalePunch", "amount": [0.3, 0.3, 0.3], "duration": 0.4},
        {"type": "SetActive", "targets": ["."], "active": False, "delay": seconds}]}}


def character(name, models, money_fx, tool_children, president=False):
    """A character template: its RoleEntity (job by the template's name), the navigation agent,
    the body models, effects, the carried-folder node and the world canvas. Its collider lies
    on the IgnoreRaycast layer, so a tap on a character inside a station reaches the station."""
    # The world canvas over the head: the location bubble (its first image is the icon), the
    # secretary's count badge "Dot", the work circle's filled image, the talk bubble and the
    # president's signed-folders pop-up.
    canvas_kids = [
        ui("Bubble_Location", rect(0, 30, 80, 80), active=False, children=[
            ui("Bubble", stretch(), children=[
                picture("Icon", stretch(), "icon_SpecialDocuments"),
                picture("Dot", rect(30, 30, 36, 36), "circle_white", active=False,
                        extra={"Image": {"sprite": "circle_white", "color": "#f0504aff",
                                         "raycastTarget": False}},
                        children=[label("Text", rect(0, 0, 36, 36), "0", 24)])])]),
        ui("WorkCircle", rect(36, 0, 40, 40), active=False, children=[
            ui("WorkCircle_img", stretch(), {"Image": {"sprite": "circle_white", "type": 3,
                                                       "fillAmount": 0,
                                                       "raycastTarget": False}})]),
        picture("Bubble_talk", rect(0, 50, 160, 60), "panel_bg_small", active=False,
                extra={"Image": {"sprite": "panel_bg_small", "type": 1, "raycastTarget": False}},
                children=[label("Text", stretch(), "", 26, "#2b3a55ff")]),
    ]
    if president:
        canvas_kids.append(ui("AddDucoment", rect(0, 70, 120, 50), one_shot(1.2), active=False,
                              children=[
            label("Text", stretch(), "+0", 36, "#ffc233ff")]))
    coins = [mesh("Coin_%d" % i, "Cylinder", [0.25 * (i - 1), 0.3 * i, 0], [0.35, 0.04, 0.35],
                  C["gold"]) for i in range(3)]
    return obj(name, layer="IgnoreRaycast", comps={
        "RoleEntity": {"RoleJob": ROLE_JOBS[name], "Canvas": "UiNode/Canvas",
                       "WorkCircle_img": "UiNode/Canvas/WorkCircle/WorkCircle_img",
                       "Agent": "."},
        # Characters walk through each other: two bound for one point (a pile, the desk)
        # must both arrive.
        "NavMeshAgent": {"speed": 3.5, "acceleration": 12, "angularSpeed": 540, "radius": 0.4,
                         "height": 1.8, "avoidAgents": False},
        "CapsuleCollider": {"center": [0, 0.9, 0], "radius": 0.4, "height": 1.8},
    }, children=[
        obj("Models", children=models),
        obj("EffectNode", children=[obj(money_fx, [0, 2.2, 0], active=False, children=coins,
                                        comps=one_shot(1.0))]),
        obj("Tool", [0, 0.95, 0.45], active=False, children=tool_children),
        obj("UiNode", [0, 2.2, 0], children=[world_canvas("Canvas", 200, 200, canvas_kids)]),
    ])


GUEST_LOOKS = [([0.15, 0.35, 0.25], [0.85, 0.65, 0.50]), ([0.55, 0.15, 0.15], [0.95, 0.80, 0.65]),
               ([0.85, 0.80, 0.70], [0.55, 0.38, 0.25]), ([0.20, 0.20, 0.50], [0.92, 0.76, 0.60])]


def build_character_templates(guest_models):
    sash = mesh("Sash", "Box", [0, 0.85, 0.3], [0.72, 0.12, 0.05], [0.85, 0.10, 0.15])
    president_models = [body_model("President", [0.10, 0.10, 0.14], [0.96, 0.80, 0.64],
                                   "president", [sash])]
    for i, gname in enumerate(guest_models):
        body, head = GUEST_LOOKS[i % len(GUEST_LOOKS)]
        president_models.append(body_model(gname, body, head, "guest"))
    template("president", character("President", president_models, "Fx_MoneyBig", [],
                                     president=True))
    template("secretary", character("Secretary", [
        body_model("Secretary_0", [0.25, 0.25, 0.45], [0.96, 0.80, 0.64], "secretary"),
        body_model("Secretary_1", [0.55, 0.20, 0.45], [0.80, 0.60, 0.45], "secretary"),
    ], "Fx_Money", []))
    staff_looks = [([0.30, 0.45, 0.70], [0.96, 0.80, 0.64]), ([0.40, 0.40, 0.42], [0.80, 0.60, 0.45]),
                   ([0.65, 0.55, 0.35], [0.95, 0.78, 0.62]), ([0.25, 0.50, 0.40], [0.60, 0.42, 0.30])]
    template("staff", character("Staff", [
        body_model("Staff_%d" % i, b, h, "staff") for i, (b, h) in enumerate(staff_looks)
    ], "Fx_Money", [mesh("Folder", "Box", [0, 0, 0], [0.5, 0.06, 0.35], C["folder"])]))
    template("folder", mesh("Folder", "Box", [0, 0.03, 0], [0.5, 0.06, 0.35], C["folder"]))
    template("money_fly", obj("MoneyFly", children=[
        mesh("Coin_%d" % i, "Cylinder", [0.3 * i, 0.2 * i, 0], [0.4, 0.05, 0.4], C["gold"])
        for i in range(3)]))


# The scene that plays the office with the police mode running in the streets.
PATROL_SCENE = "Map1 Area Patrol"

# The station whose work-cycle time is a police car's arrest time: the first office.
POLICE_STATION = 2


def build_police_templates():
    template("police_car", obj("PoliceCar", tag="Police", layer="Police", comps={
        "NavMeshAgent": {"speed": 5, "radius": 0.5, "height": 1.5, "acceleration": 10},
        "BoxCollider": {"isTrigger": True, "center": [0, 0.8, 0], "size": [3, 1.6, 5]},
        "Agent_Police": {"appearEffect": "MMFPlay_Appear", "pathDraw": "PathLine",
                         "dottips": "DotTips", "bubble_talk": "Model/UiNode/Canvas/Bubble_talk",
                         "stationId": POLICE_STATION},
    }, children=[
        obj("Model", children=[
            mesh("Body", "Box", [0, 0.55, 0], [1.8, 0.7, 4.0], [0.95, 0.95, 0.97]),
            mesh("Cabin", "Box", [0, 1.15, -0.2], [1.6, 0.55, 2.0], [0.10, 0.15, 0.35]),
            mesh("SirenRed", "Box", [-0.3, 1.5, -0.2], [0.5, 0.15, 0.25], [0.9, 0.1, 0.1]),
            mesh("SirenBlue", "Box", [0.3, 1.5, -0.2], [0.5, 0.15, 0.25], [0.1, 0.2, 0.9]),
            obj("UiNode", [0, 2.2, 0], children=[world_canvas("Canvas", 200, 120, [
                ui_text("Sleep_talk", ui_rect(0, 0, 160, 60), "Zzz", 48) | {"active": False},
                ui_node("Bubble_talk", ui_rect(0, 40, 160, 60), active=False)])]),
        ]),
        obj("PathLine", comps={"LineRenderer": {"startWidth": 0.4, "endWidth": 0.4,
                                                "useWorldSpace": True},
                               "NavmeshPathDraw": {}}),
        obj("MMFPlay_Appear", comps=punch(0.3, 0.4, "../Model")),
        obj("DotTips", [0, 3, 0], active=False),
    ]))
    ring = ui_node("Slider_Cirle", ui_rect(0, 0, 80, 80), active=False, children=[
        ui_image("Background", ui_rect(0, 0, 80, 80), "circle_white", "#00000080"),
        ui_image("Fill", ui_rect(0, 0, 80, 80), "circle_white", "#3fd13fff",
                 extra=None)])
    ring["children"][1]["components"]["Image"].update({"type": 3, "fillMethod": 4,
                                                        "fillAmount": 0})
    template("police_officer", obj("PoliceOfficer", children=[
        body_model("Officer", [0.10, 0.15, 0.40], [0.95, 0.78, 0.62], "staff"),
        obj("UiNode", [0, 2.2, 0], children=[world_canvas("Canvas", 120, 120, [ring])]),
        obj("MMFPlay", children=[
            obj("MMFPlay_Police_Appear", comps=punch(0.25, 0.4, "../../Officer")),
            obj("MMFPlay_Police_Loop", comps={"FeedbackPlayer": {"loop": True, "steps": [
                {"type": "ScalePunch", "target": "../../Officer", "amount": [0.05] * 3,
                 "duration": 0.5}]}}),
            obj("MMFPlay_Police_Disappear", comps=punch(-0.3, 0.4, "../../Officer"))]),
    ]))
    for i, (car, head) in enumerate([([0.25, 0.25, 0.25], [0.9, 0.7, 0.55]),
                                     ([0.55, 0.10, 0.45], [0.8, 0.6, 0.45])]):
        template("criminal_%d" % i, obj("Criminal_%d" % i, tag="Criminal", layer="Criminal", comps={
            "NavMeshAgent": {"speed": 5, "radius": 0.5, "height": 1.5},
            "CapsuleCollider": {"center": [0, 0.9, 0], "radius": 0.5, "height": 1.8},
            "Agent_Criminal": {"dieEffect": "Model/MMFPlay_ThiefArrested", "fxNode": "FxNode",
                               "dottips": "DotTips", "bubble_talk": "Bubble_talk",
                               "escapeIcon": "EscapeIcon", "arrestedIcon": "ArrestedIcon",
                               "criminalId": i},
            "ThiefController": {"escapeFx": "EscapeFx"},
        }, children=[
            obj("Model", children=[
                body_model("Body", car, head, "staff"),
                obj("MMFPlay_ThiefArrested", comps=punch(0.3, 0.4, "../Body")),
            ]),
            obj("FxNode", children=[obj("Spawn_0", active=False), obj("Spawn_1", active=False),
                                    obj("Spawn_2", active=False)]),
            obj("DotTips", [0, 2.6, 0], active=False),
            obj("Bubble_talk", [0, 2.4, 0], active=False),
            obj("EscapeFx", children=[obj("Fx_0", active=False), obj("Fx_1", active=False)]),
            mesh("EscapeIcon", "Sphere", [0, 2.8, 0], [0.4, 0.4, 0.4], [0.9, 0.2, 0.2]),
            mesh("ArrestedIcon", "Box", [0, 2.8, 0], [0.4, 0.4, 0.4], [0.2, 0.3, 0.9],
                 active=False),
        ]))
    template("pedestrian", obj("Pedestrian", comps={
        "NavMeshAgent": {"speed": 2, "radius": 0.4, "height": 1.8}, "Agent_NPC": {"speed": 2}},
        children=[body_model("Body", [0.5, 0.5, 0.3], [0.9, 0.75, 0.6], "staff")]))
    template("police_wakeup", obj("WakeupHandler", comps={
        "BoxCollider": {"center": [0, 1, 0], "size": [3, 2, 5]}, "PoliceCarWakeupHandler": {}}))
    template("police_tip", obj("Tip", comps={"BoxCollider": {"center": [0, 0.5, 0],
                                                             "size": [1.2, 1, 1.2]},
                                             "TipsClickHandler": {}},
                               children=[mesh("Coin", "Cylinder", [0, 0.5, 0], [0.8, 0.08, 0.8],
                                              C["gold"], rot=[90, 0, 0])]))
    template("money_popup", obj("MoneyPopupFx", comps={"AutoDestroy": {"time": 1.5}}, children=[
        world_canvas("Canvas", 300, 80, [ui_text("Text", ui_rect(0, 0, 300, 80), "", 56,
                                                 "#ffd84aff")], pos=[0, 2.5, 0])]))
    template("waypoint", mesh("Waypoint", "Sphere", [0, 0.3, 0], [0.6, 0.6, 0.6], C["marker"]))


# ---- stations ------------------------------------------------------------------------------

NODES = {"components": [], "templates": {}}


def need(component, path, lookups, fields=None, note=None, templates=None, widgets=None):
    """One component the game places at `path`: the children it finds by name, its design-time
    fields and templates, and the widgets ({relative path: engine component}) that the nodes it
    writes must carry."""
    e = {"component": component, "object": path, "lookups": lookups}
    if fields:
        e["fields"] = fields
    if templates:
        e["templateFields"] = templates
    if widgets:
        e["widgets"] = widgets
    if note:
        e["note"] = note
    NODES["components"].append(e)


# Centre distance of two work-place models in a row. The gaps between the 1.4-wide models let a
# worker walk straight between the aisle and the door instead of round the row's ends.
SLOT_SPACING = 2.6


def two_rows(count, width):
    """Work-place slots: (x of the model, z of the model, yaw of the worker, z of the worker)."""
    per_row = (count + 1) // 2
    spacing = SLOT_SPACING
    slots = []
    for k in range(count):
        row, i = divmod(k, per_row)
        x = (i - (per_row - 1) / 2) * spacing
        if row == 0:
            slots.append((x, -3.4, 180, -2.3))
        else:
            slots.append((x, 0.8, 0, -0.3))
    return slots


def visit_spots(count):
    """Action spots of a room staff visit, nearest the door first, since a visitor takes the
    lowest free spot: a row just inside the door, its visitors facing their models, with the
    middle first, then a row further in, between the two rows of models. The same slot form as
    two_rows."""
    per_row = (count + 1) // 2
    spacing = SLOT_SPACING
    slots = []
    for k in range(count):
        row, i = divmod(k, per_row)
        n = min(per_row, count - row * per_row)
        offsets = sorted(((j - (n - 1) / 2) * spacing for j in range(n)),
                         key=lambda x: (abs(x), x))
        x = offsets[i]
        if row == 0:
            slots.append((x, 0.8, 180, 1.9))
        else:
            slots.append((x, -3.4, 180, -2.3))
    return slots


def station(sid, row, max_pos, place, yaw, width, area_path):
    room_type = int(row["roomType"])
    name = "Station_%d" % sid
    path = "%s/Rooms/%s" % (area_path, name)
    w, d = width, ROOM_D
    hx, hz = w / 2, d / 2
    kids = []
    if sid == 0:
        floor_color = C["president_floor"]
    elif sid == 1:
        floor_color = C["secretariat_floor"]
    elif room_type == 0:
        floor_color = C["office_floor"]
    else:
        floor_color = ROOM_LOOK[room_type][0]

    # Work places: models (in the built look) and the points characters stand at.
    if sid == 0:
        models = [obj("Desk_0", [0, 0, -2.5], comps=punch(0.25), template="desk_president")]
        points = [point("Point_0", [0, 0, -3.9], 0)]
    else:
        cx = -w / 4 if sid == 1 else 0.0  # the Secretariat keeps its right half for guests
        visited = room_type not in (0, 5)  # the reception's hosts work at theirs
        slots = visit_spots(max_pos) if visited else two_rows(max_pos, w)
        model_t = ("desk_secretary" if sid == 1 else "desk_office" if room_type == 0
                   else ROOM_LOOK[room_type][1])
        models, points = [], []
        for k, (x, z, wyaw, wz) in enumerate(slots):
            # The model's chair side faces the worker.
            models.append(obj("Desk_%d" % k, [cx + x, 0, z], [0, 180 if wyaw == 180 else 0, 0],
                              comps=punch(0.25), template=model_t))
            points.append(point("Point_%d" % k, [cx + x, 0, wz], wyaw))
    art_children = [
        mesh("Floor", "Box", [0, 0.005, 0], [w - 0.2, 0.01, d - 0.2], floor_color),
        obj("MMFPlay_BuildLock", comps=punch(0.2, 0.5), children=[
            obj("EntityNode", children=models)]),
        obj("MMFPlay_RoomClick", comps=punch(0.08, 0.3, target="..")),
        obj("Plant_0", [hx - 0.8, 0, -hz + 0.8], template="plant"),
    ]
    if sid == 0:
        art_children += [
            mesh("Carpet", "Box", [0, 0.015, -0.5], [6, 0.01, 5], [0.80, 0.65, 0.25]),
            mesh("FlagPole", "Cylinder", [-2.5, 1.2, -4.2], [0.08, 1.2, 0.08], C["gold"]),
            mesh("Flag", "Box", [-2.1, 2.0, -4.2], [0.8, 0.5, 0.03], C["flag"]),
        ]
    if sid == 1:
        art_children += [
            mesh("Rug", "Box", [w / 4, 0.015, -1.5], [7, 0.01, 5], [0.85, 0.78, 0.55]),
            mesh("CoffeeTable", "Box", [w / 4, 0.25, -1.5], [1.6, 0.5, 1.0], C["desk_dark"],
                 extra=carve([0, -0.2, 0], [1, 1.6, 1])),
            obj("Sofa_Guest", [w / 4 + 2.5, 0, -1.5], [0, -90, 0], template="sofa_reception"),
            obj("Sofa_President", [w / 4 - 2.5, 0, -1.5], [0, 90, 0],
                template="sofa_reception"),
        ]
    kids.append(obj("ArtNode", children=art_children))

    # Locked look: a grey block over the floor with the unlock marker above it.
    kids.append(obj("Locked", active=False, children=[
        mesh("Cover", "Box", [0, 0.3, 0], [w - 0.4, 0.6, d - 0.4], C["locked"]),
        mesh("Padlock", "Box", [0, 0.9, 0], [1.2, 0.9, 0.5], C["padlock"]),
        mesh("Shackle", "Cylinder", [0, 1.5, 0], [0.7, 0.12, 0.7], [0.75, 0.75, 0.78],
             rot=[90, 0, 0]),
        lock_ui_tree(),
    ]))
    kids.append(obj("UiNode", [0, 3.0, 0], children=[world_canvas("Canvas", 400, 200, [
        picture("Bubble_Build_Upgrade", rect(0, 60, 96, 96), "icon_up", active=False),
        picture("FolderUi", rect(180, 0, 96, 96), "icon_file", active=False, children=[
            label("FolderText", rect(0, -70, 120, 50), "0", 40)]),
    ])]))
    kids.append(obj("EntityNode", children=points))

    # Walls: back, sides, and the corridor wall with its door gap(s).
    doors_x = [-w / 4, w / 4] if sid == 1 else [0.0]
    walls = [
        wall("Wall_Back", [0, 0, -hz + WALL_T / 2], [w, WALL_H, WALL_T], C["wall_outer"]),
        wall("Wall_Left", [-hx + WALL_T / 2, 0, 0], [WALL_T, WALL_H, d]),
        wall("Wall_Right", [hx - WALL_T / 2, 0, 0], [WALL_T, WALL_H, d]),
    ]
    edges = [-hx] + [e for x in doors_x for e in (x - DOOR_W / 2, x + DOOR_W / 2)] + [hx]
    for i in range(0, len(edges), 2):
        a, b = edges[i], edges[i + 1]
        walls.append(wall("Wall_Front_%d" % (i // 2), [(a + b) / 2, 0, hz - WALL_T / 2],
                          [b - a, WALL_H * 0.6, WALL_T]))
    kids.append(obj("Walls", children=walls))
    door_paths = []
    for i, x in enumerate(doors_x):
        dn = "Door" if len(doors_x) == 1 else "Door_%d" % i
        kids.append(obj(dn, [x, 0, hz - WALL_T / 2], template="door"))
        door_paths.append(path + "/" + dn)

    lookups = ["ArtNode", "ArtNode/MMFPlay_BuildLock", "ArtNode/MMFPlay_BuildLock/EntityNode",
               "ArtNode/MMFPlay_RoomClick", "Locked", "Locked/LockUi",
               "Locked/LockUi/Canvas/LockUi/UnLock", "Locked/LockUi/Canvas/LockUi/Locked",
               "Locked/LockUi/Canvas/LockUi/UnLock/RoomNameText (TMP)",
               "Locked/LockUi/Canvas/LockUi/UnLock/RoomNameText (TMP)_1",
               "UiNode", "UiNode/Canvas/Bubble_Build_Upgrade", "EntityNode"]
    fields = {}
    # Offices and the president's desk keep folder piles; secretaries collect at FolderPutNode.
    if room_type == 0 and sid != 1:
        if sid == 0:
            put, pile = [2.4, 0, -2.5], [0.8, DESK_H, -2.6]
        else:
            put, pile = [-hx + 1.3, 0, 2.2], [-hx + 1.1, 0.9, 3.6]
            kids.append(obj("Cabinet", [-hx + 1.1, 0, 3.6], [0, 180, 0], template="cabinet"))
        kids.append(point("FolderPutNode", put, 0 if sid == 0 else 180))
        kids.append(obj("FoldersObjRoot", pile))
        lookups += ["FolderPutNode", "FoldersObjRoot", "UiNode/Canvas/FolderUi",
                    "UiNode/Canvas/FolderUi/FolderText"]
    if sid == 0:
        kids.append(mesh("FolderOpenNode", "Box", [0, DESK_H + 0.01, -2.4], [0.7, 0.02, 0.5],
                         C["folder_open"], active=False))
        # The queue in front of the president's desk.
        kids.append(point("ActionNode", [0, 0, -1.1], 180))
        kids.append(obj("LineUpNode", children=[
            point("Point_%d" % k, [0, 0, 0.1 + 1.2 * k], 180) for k in range(4)]))
        lookups.append("FolderOpenNode")
    if room_type != 0:
        kids.append(obj("LineUpNode", children=[
            point("Point_%d" % k, [1.6 + 1.1 * k, 0, 3.4], -90) for k in range(5)]))
        lookups.append("LineUpNode")
    if sid == 1:
        gx = w / 4
        kids.append(obj("SpawnPoint", children=[
            point("Guest", [gx + 1.0, 0, 3.4], 180), point("President", [gx - 1.0, 0, 3.4], 180)]))
        kids.append(obj("SeatPoint", children=[
            point("Guest", [gx + 2.5, 0, -1.5], -90), point("President", [gx - 2.5, 0, -1.5], 90)]))
        lookups += ["SpawnPoint", "SeatPoint"]

    comps = {
        # A little taller than its area's collider, so a tap from above meets the station.
        "BoxCollider": {"center": [0, 1.1, 0], "size": [w, 2.2, d]},
        "StationEntity": {}, "StationButtonHandler": {}}
    if sid == 0:
        comps["OvalOfficeEntity"] = {}  # the queue in front of the president's desk
    st = obj(name, place, [0, yaw, 0], comps=comps, children=kids)
    widgets = station_widgets(len(models))
    need("StationEntity", path, lookups + [p for p in widgets if p not in lookups], fields,
         note="work places: EntityNode children; work-place models: "
              "ArtNode/MMFPlay_BuildLock/EntityNode children", widgets=widgets)
    need("StationButtonHandler", path, [], note="the station's tap target is its BoxCollider")
    if room_type != 0:
        need("RoomEntity", path, ["EntityNode", "LineUpNode"])
    if sid == 0:
        need("OvalOfficeEntity", path, ["ActionNode", "LineUpNode"])
    if sid == 1:
        need("ReceptionSystem", "/Managers/ReceptionSystem", [], fields=reception_points(path))
    for dp in door_paths:
        need("Door", dp, ["DoorAni", "DoorAni/Hinge/Leaf", "InnerTrigger", "OutTrigger"],
             fields={"_innerTrigger": dp + "/InnerTrigger", "_outTrigger": dp + "/OutTrigger"},
             note="animator and its pose on DoorAni, navigation obstacle on DoorAni/Hinge/Leaf "
                  "(starts off)")
        need("DoorTrigger", dp + "/InnerTrigger", [])
        need("DoorTrigger", dp + "/OutTrigger", [])
    return st, path, points


LOCK_LOOKS = "LockUi/Canvas/LockUi"


def level_look_widgets(looks):
    """The widgets of an unlock marker's two looks under `looks` (the "Canvas/LockUi" node)."""
    canvas = looks.rsplit("/", 1)[0]
    return {canvas: "Canvas",
            looks + "/UnLock/RoomNameText (TMP)": "Text",
            looks + "/UnLock/RoomNameText (TMP)_1": "Text",
            looks + "/Locked/RoomNameText (TMP)": "Text",
            looks + "/Locked/Slider": "Slider",
            looks + "/Locked/Slider/Text": "Text",
            looks + "/Locked/StarImage_1": "Image",
            looks + "/Locked/StarImage_1/Text": "Text"}


def station_widgets(work_places):
    w = level_look_widgets("Locked/" + LOCK_LOOKS)
    w.update({"UiNode/Canvas": "Canvas", "UiNode/Canvas/Bubble_Build_Upgrade": "Image",
              "UiNode/Canvas/FolderUi": "Image", "UiNode/Canvas/FolderUi/FolderText": "Text",
              "ArtNode/MMFPlay_BuildLock": "FeedbackPlayer",
              "ArtNode/MMFPlay_RoomClick": "FeedbackPlayer"})
    for k in range(work_places):
        w["ArtNode/MMFPlay_BuildLock/EntityNode/Desk_%d" % k] = "FeedbackPlayer"
    return w


# ---- areas ---------------------------------------------------------------------------------


def area_shell(wing):
    (cx, cz), (sx, sz) = wing_box(wing)
    horizontal = wing in ("north", "south")
    corridor_size = [sx, 0.01, CORRIDOR] if horizontal else [CORRIDOR, 0.01, sz]
    sign = {"west": -1, "south": -1, "east": 1, "north": 1}[wing]
    cpos = [cx, 0.008, sign * CORRIDOR_MID] if horizontal else [sign * CORRIDOR_MID, 0.008, cz]
    kids = [
        # One walkable slab under the whole wing; walls and furniture carve it.
        obj("NavFloor", [cx, -0.05, cz], comps={"NavMeshSurface": {"size": [sx, 0.1, sz]}},
            scale=None),
        mesh("Base", "Box", [cx, -0.04, cz], [sx, 0.08, sz], C["lobby"]),
        mesh("CorridorFloor", "Box", cpos, corridor_size, C["corridor"]),
    ]
    # Runner rug down the corridor.
    rug = [corridor_size[0] * (1 if horizontal else 0.4), 0.01,
           corridor_size[2] * (0.4 if horizontal else 1)]
    kids.append(mesh("CorridorRug", "Box", [cpos[0], 0.012, cpos[2]], rug, [0.55, 0.12, 0.15]))
    return kids


def area_lock(wing):
    (cx, cz), (sx, sz) = wing_box(wing)
    return obj("Area_lock", active=False, children=[
        mesh("Cover", "Box", [cx, 1.2, cz], [sx - 0.4, 2.4, sz - 0.4], C["area_lock"]),
        mesh("Padlock", "Box", [cx, 3.2, cz], [3, 2.4, 1.2], C["padlock"]),
        obj("LockUi", [cx, 5.5, cz], comps={"WorldUILookAtCamera": {}},
            children=[obj("LockUi", children=[area_label_canvas()])]),
    ])


# ---- area labels: world-space texts of the lock look ---------------------------------------

LABEL_SCALE = 0.045  # world units per canvas unit of an area's label
LABEL_W, LABEL_H = 520, 300  # canvas units


def ui_rect(x, y, w, h):
    """A rect of the given size centred (x, y) units from its parent's centre."""
    return {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
            "sizeDelta": [w, h], "anchoredPosition": [x, y]}


def ui_node(name, rect, comps=None, children=None, active=None):
    c = {"RectTransform": rect}
    c.update(comps or {})
    return obj(name, comps=c, children=children, active=active, layer="UI_3D")


def ui_text(name, rect, text, size, color="#ffffffff"):
    return ui_node(name, rect, {"Text": {"text": text, "fontSize": size, "alignment": 4,
                                         "color": color, "raycastTarget": False,
                                         "horizontalOverflow": 1}})


def ui_image(name, rect, sprite, color="#ffffffff", children=None, extra=None):
    img = {"color": color, "raycastTarget": False}
    if sprite:
        img["sprite"] = sprite
        img["type"] = 1
    comps = {"Image": img}
    comps.update(extra or {})
    return ui_node(name, rect, comps, children)


def ui_slider(name, rect, children=None):
    """A read-only bar; the level-needed look sets its value (level / level needed)."""
    fill = {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0.5, 0.5],
            "offsetMin": [0, 0], "offsetMax": [0, 0]}
    inner = {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
             "offsetMin": [4, 4], "offsetMax": [-4, -4]}
    kids = [ui_image("Background", dict(inner, offsetMin=[0, 0], offsetMax=[0, 0]), "bar_bg"),
            ui_node("Fill Area", inner, children=[ui_image("Fill", fill, "bar_fill_yellow")])]
    return ui_node(name, rect, {"Slider": {"fillRect": "Fill Area/Fill", "interactable": False,
                                           "minValue": 0, "maxValue": 1, "value": 0}},
                   kids + (children or []))


def area_label_canvas():
    """The area's world-space label: the buyable look (name and price) and the level-needed
    look (name, a bar of level against level needed, a star with the level needed)."""
    # The level-needed look shows until the level allows the purchase.
    unlock = ui_node("UnLock", ui_rect(0, 0, LABEL_W, LABEL_H), active=False, children=[
        ui_image("Plate", ui_rect(0, 0, LABEL_W, LABEL_H), "panel_bg_small", "#1c2740d0"),
        ui_text("RoomNameText (TMP)", ui_rect(0, 70, LABEL_W - 40, 90), "", 60),
        ui_image("MoneyIcon", ui_rect(-150, -60, 90, 90), "icon_money"),
        ui_text("RoomNameText (TMP)_1", ui_rect(40, -60, 300, 100), "", 64),
    ])
    locked = ui_node("Locked", ui_rect(0, 0, LABEL_W, LABEL_H), children=[
        ui_image("Plate", ui_rect(0, 0, LABEL_W, LABEL_H), "panel_bg_small", "#1c2740d0"),
        ui_text("RoomNameText (TMP)", ui_rect(0, 80, LABEL_W - 40, 90), "", 56),
        ui_image("StarImage_1", ui_rect(-170, -50, 120, 120), "star_filled", children=[
            ui_text("Text", ui_rect(0, -4, 100, 80), "", 48, "#2b3a55ff")]),
        ui_slider("Slider", ui_rect(50, -50, 300, 60), children=[
            ui_text("Text", ui_rect(0, 0, 300, 60), "", 40)]),
    ])
    canvas = ui_node("Canvas", {"sizeDelta": [LABEL_W, LABEL_H], "anchoredPosition": [0, 0]},
                     {"Canvas": {"renderMode": 2}},
                     children=[ui_node("LockUi", ui_rect(0, 0, LABEL_W, LABEL_H),
                                       children=[unlock, locked])])
    canvas["scale"] = [LABEL_SCALE] * 3
    return canvas


def area_components(area_id):
    """The game components of an area's object: the area itself and the tap that buys it."""
    return {"AreaEntity": {"areaId": area_id}, "AreaClickHandler": {}}


CORNERS = {0: (-1, -1), 1: (-1, 1), 2: (1, 1), 3: (1, -1)}  # SW, NW, NE, SE: one per area


def lobby(area_id):
    sx, sz = CORNERS[area_id]
    c = INNER + WING_D / 2
    cx, cz = sx * c, sz * c
    kids = [
        obj("NavFloor", [cx, -0.05, cz], comps={"NavMeshSurface": {"size": [WING_D, 0.1, WING_D]}}),
        mesh("Floor", "Box", [cx, -0.04, cz], [WING_D, 0.08, WING_D], C["lobby"]),
        mesh("Emblem", "Cylinder", [cx, 0.01, cz], [6, 0.01, 6], [0.70, 0.55, 0.25]),
        obj("Plant_0", [cx - 4, 0, cz - 4], template="plant"),
        obj("Plant_1", [cx + 4, 0, cz + 4], template="plant"),
    ]
    # Outer walls of the corner, each with an entrance to the street.
    ox, oz = sx * (HALF - WALL_T / 2), sz * (HALF - WALL_T / 2)
    gap = 4.0
    for name, horizontal in (("Wall_X", False), ("Wall_Z", True)):
        seg = (WING_D - gap) / 2
        for i, off in enumerate((-(gap / 2 + seg / 2), gap / 2 + seg / 2)):
            if horizontal:
                kids.append(wall("%s_%d" % (name, i), [cx + off, 0, oz], [seg, WALL_H, WALL_T],
                                 C["wall_outer"]))
            else:
                kids.append(wall("%s_%d" % (name, i), [ox, 0, cz + off], [WALL_T, WALL_H, seg],
                                 C["wall_outer"]))
    return obj("Lobby", children=kids)


def hall(k, place, yaw):
    """An open slot of a wing's inner row: the way from the corridor to the courtyard, with a
    plant in each back corner. Its neighbours' side walls are its walls; local +z looks at the
    corridor, as a room's does."""
    hx, hz = ROOM_W / 2, ROOM_D / 2
    return obj("Hall_%d" % k, place, [0, yaw, 0], children=[
        mesh("Floor", "Box", [0, 0.005, 0], [ROOM_W - 0.2, 0.01, ROOM_D], C["hall_floor"]),
        mesh("Runner", "Box", [0, 0.012, 0], [3.0, 0.01, ROOM_D], C["path"]),
        obj("Plant_0", [-hx + 1.2, 0, -hz + 1.2], template="plant"),
        obj("Plant_1", [hx - 1.2, 0, -hz + 1.2], template="plant"),
    ])


def build_areas(stations, areas, office_levels, staff_level):
    area_objs = []
    station_list = []
    positions = {}
    for aid in sorted(WINGS):
        wing, inner, outer = WINGS[aid]
        apath = "/AreaNodes/Area_%d" % aid
        placed, halls = [], []
        for k, sid in enumerate(inner):
            if sid is None:
                halls.append(hall(len(halls), *room_place(wing, True, slot_along(wing, k))))
            else:
                placed.append((sid, room_place(wing, True, slot_along(wing, k)), ROOM_W))
        k = 0
        while k < 3:
            sid = outer[k]
            if k + 1 < 3 and outer[k + 1] == sid:
                along = (slot_along(wing, k) + slot_along(wing, k + 1)) / 2
                placed.append((sid, room_place(wing, False, along), 2 * ROOM_W))
                k += 2
            else:
                placed.append((sid, room_place(wing, False, slot_along(wing, k)), ROOM_W))
                k += 1
        for sid, corner in COURTYARD.get(aid, []):
            placed.append((sid, court_place(corner), ROOM_W))
        placed.sort(key=lambda p: p[0])  # hierarchy order is the id order
        rooms = []
        for sid, (place, yaw), width in placed:
            if sid == 1:
                max_pos = max(int(r["position"]) for r in staff_level)
            else:
                max_pos = max(int(r["position"]) for r in office_levels[sid])
            max_pos = max(max_pos, 1)
            st, spath, pts = station(sid, stations[sid], max_pos, place, yaw, width, apath)
            rooms.append(st)
            positions[sid] = place
            station_list.append({"id": sid, "name": stations[sid]["name"], "area": aid,
                                 "path": spath, "roomType": int(stations[sid]["roomType"]),
                                 "workPlaces": max_pos})
        (cx, cz), (sx, sz) = wing_box(wing)
        # The box is the tap target of a locked area. Area 0 is never locked, and a box over
        # its whole wing would take every tap meant for its stations.
        area_comps = {} if aid == 0 else {
            "BoxCollider": {"center": [cx, 1.0, cz], "size": [sx, 2.0, sz]}}
        area_comps.update(area_components(aid))
        area = obj("Area_%d" % aid, comps=area_comps,
                   children=[area_lock(wing),
                             obj("ArtNode", children=area_shell(wing) + [lobby(aid)] + halls),
                             obj("Rooms", children=rooms),
                             obj("UiNode", [cx, 4, cz], children=[obj("Canvas")])])
        area_objs.append(area)
        need("AreaEntity", apath, [
            "Area_lock", "Area_lock/LockUi", "Area_lock/LockUi/LockUi/Canvas/LockUi/UnLock",
            "Area_lock/LockUi/LockUi/Canvas/LockUi/Locked",
            "Area_lock/LockUi/LockUi/Canvas/LockUi/UnLock/RoomNameText (TMP)",
            "Area_lock/LockUi/LockUi/Canvas/LockUi/UnLock/RoomNameText (TMP)_1",
            "ArtNode", "Rooms", "UiNode",
            "Area_lock/LockUi/LockUi/Canvas/LockUi/Locked/RoomNameText (TMP)",
            "Area_lock/LockUi/LockUi/Canvas/LockUi/Locked/StarImage_1/Text",
            "Area_lock/LockUi/LockUi/Canvas/LockUi/Locked/Slider",
            "Area_lock/LockUi/LockUi/Canvas/LockUi/Locked/Slider/Text"],
            note="the area's tap target is its BoxCollider, with AreaClickHandler beside it; the "
                 "label texts carry Text, \"Slider\" a Slider")
        NODES.setdefault("areas", []).append({"id": aid, "name": areas[aid]["name"],
                                               "path": apath})
    NODES["stations"] = sorted(station_list, key=lambda s: s["id"])
    return area_objs, positions


# ---- rooms: the room component of the stations staff visit ---------------------------------


def room_components(area_objs, stations):
    """Puts a RoomEntity beside the station on every station whose room type is not None."""
    for area in area_objs:
        rooms = next(c for c in area["children"] if c["name"] == "Rooms")
        for st in rooms["children"]:
            sid = int(st["name"].split("_")[1])
            if int(stations[sid]["roomType"]) != 0:
                st.setdefault("components", {})["RoomEntity"] = {}


# ---- the rest of the scene -----------------------------------------------------------------

CAM_PITCH = 40.0
CAM_YAW = -45.0
START_DISTANCE = 90.0  # the camera control's default distance from its pivot


def forward(pitch, yaw):
    p, y = math.radians(pitch), math.radians(yaw)
    return [math.sin(y) * math.cos(p), -math.sin(p), math.cos(y) * math.cos(p)]


# The guides' camera shots, story by story: the shot's camera (made under
# /CameraRoot/VirtualCameras), what it looks at and follows (CameraTarget: 0 the president,
# 1 the secretary, 2 the president's office, 3 the first office, 4 its first employee), the
# brain's blend toward it and how long it holds (game seconds), and the camera's follow offset
# and lens. Every blend is at most a second: a story waits one second, or the blend time, for
# the view to settle before it points the finger.
SHOT_CLOSE = [9, 11, -9]
SHOT_ROOM = [14, 16, -14]
STORY_SHOTS = {
    # The inauguration: the president and the secretary waving, then the empty office.
    "story1Cameras": [("CM_Story1_0", 0, 1.0, 2.0, SHOT_CLOSE, 50),
                      ("CM_Story1_1", 1, 0.8, 1.6, SHOT_CLOSE, 50),
                      ("CM_Story1_2", 2, 1.0, 2.0, SHOT_ROOM, 50)],
    # The first office to build; the first shot comes back for its upgrade.
    "story2Cameras": [("CM_Story2_0", 3, 1.0, 1.5, SHOT_ROOM, 50)],
    # Its first employee at work; the skill-up guide opens on it.
    "story2_5Cameras": [("CM_Story2_5_0", 4, 1.0, 2.0, SHOT_CLOSE, 45)],
    # The skill-up guide: the secretary who brings the folder, the president who signs it.
    "story3Cameras": [("CM_Story3_0", 1, 1.0, 2.0, SHOT_ROOM, 50)],
    "story4Cameras": [("CM_Story4_0", 0, 1.0, 2.0, [20, 22, -20], 55)],
}
VCAMS = "/CameraRoot/VirtualCameras/"


def story_shot_records():
    """The StorySystem's shot lists: one StroyCamera record per shot."""
    return {story: [{"cameraTarget": target, "blendTime": blend, "duration": hold,
                     "virtualCamera": VCAMS + name}
                    for name, target, blend, hold, _, _ in shots]
            for story, shots in STORY_SHOTS.items()}


def camera_rig(pivot):
    f = forward(CAM_PITCH, CAM_YAW)
    cam_pos = [pivot[i] - f[i] * START_DISTANCE for i in range(3)]
    rot = [CAM_PITCH, CAM_YAW, 0]
    bound = map_bound()
    ui3d = 1 << 6
    vcams = [
        obj("CM_Original", [pivot[0] + 65, 77.134, pivot[2] - 65], rot, comps={"VirtualCamera": {
            "priority": 10, "followOffset": [65, 77.134, -65], "fieldOfView": 60,
            "follow": "/AreaNodes/Area_0/Rooms/Station_0",
            "lookAt": "/AreaNodes/Area_0/Rooms/Station_0"}}),
    ]
    shots = [("CM_Reception", 11, [7, 8, -7], 45)] + [
        (name, 10, off, fov) for story in STORY_SHOTS.values()
        for name, _, _, _, off, fov in story]
    for name, prio, off, fov in shots:
        vcams.append(obj(name, rot=rot, active=False, comps={"VirtualCamera": {
            "priority": prio, "followOffset": off, "fieldOfView": fov}}))
    reception_target = "/AreaNodes/Area_0/Rooms/Station_1/SeatPoint"
    vcams[1]["components"]["VirtualCamera"]["follow"] = reception_target
    vcams[1]["components"]["VirtualCamera"]["lookAt"] = reception_target
    rig = obj("CameraRoot", children=[
        obj("Main Camera", cam_pos, rot, tag="MainCamera", comps={
            "Camera": {"fieldOfView": 60, "nearClipPlane": 0.5, "farClipPlane": 1000,
                       "clearFlags": 2, "backgroundColor": [0.53, 0.72, 0.88, 1],
                       "cullingMask": -1 & ~ui3d & ~(1 << 5),
                       "overlayStack": ["/CameraRoot/Main Camera/UI_3D Camera"]},
            "CameraBrain": {"enabled": False, "defaultBlendTime": 1},
            "PhysicsRaycaster": {},
        }, children=[
            obj("UI_3D Camera", comps={"Camera": {"isOverlay": True, "cullingMask": ui3d,
                                                  "fieldOfView": 60, "clearFlags": 3}}),
        ]),
        obj("CameraPivot", pivot),
        obj("MapBounds", children=[obj("MapMin", [-bound, 0, -bound]),
                                   obj("MapMax", [bound, 0, bound])]),
        obj("VirtualCameras", children=vcams),
    ])
    need("PerspectiveCameraControl", "/CameraRoot/Main Camera", [], fields={
        "target": "/CameraRoot/CameraPivot", "mapMin": [-bound, -bound], "mapMax": [bound, bound]},
        note="mapMin/mapMax are the x/z of /CameraRoot/MapBounds/MapMin and MapMax; the pivot "
             "starts on the first room of the first area")
    need("CameraManager", "/CameraRoot", ["Main Camera/UI_3D Camera"], fields={
        "cameraBrain": "/CameraRoot/Main Camera", "originalCamera":
        "/CameraRoot/VirtualCameras/CM_Original", "receptionCamera":
        "/CameraRoot/VirtualCameras/CM_Reception"},
        note="the virtual cameras lie in this subtree; the brain's parent is this object")
    need("StorySystem", "/StorySystem", ["PresidentPos", "SecretaryPos"],
         fields=story_system_fields(),
         note="each shot names its virtual camera; the brain's parent holds every virtual camera "
              "the guides switch off when they start")
    return rig


def story_system_fields():
    return dict({"cameraBrain": "/CameraRoot/Main Camera",
                 "originalCamera": VCAMS + "CM_Original"}, **story_shot_records())


def ground_and_street():
    size = 900.0
    s = HALF + STREET / 2
    kids = [
        mesh("Ground", "Box", [0, -0.15, 0], [size, 0.2, size], C["ground"],
             extra={"BoxCollider": {}, "PlaneClickHandler": {}}),
        # The courtyard is walkable: the halls lead onto it, and its rooms stand on it.
        mesh("Courtyard", "Box", [0, -0.04, 0], [2 * INNER, 0.08, 2 * INNER], C["courtyard"]),
        obj("CourtyardNavFloor", [0, -0.05, 0],
            comps={"NavMeshSurface": {"size": [2 * INNER, 0.1, 2 * INNER]}}),
        mesh("CourtyardPathX", "Box", [0, 0.005, 0], [2 * INNER, 0.01, 3], C["path"]),
        mesh("CourtyardPathZ", "Box", [0, 0.006, 0], [3, 0.01, 2 * INNER], C["path"]),
        # The fountain is walked round.
        mesh("Fountain", "Cylinder", [0, 0.3, 0], [7, 0.3, 7], [0.85, 0.85, 0.82],
             extra=carve([0, -1, 0], [1, 4, 1])),
        mesh("FountainWater", "Cylinder", [0, 0.62, 0], [6, 0.02, 6], C["water"]),
        mesh("FountainSpout", "Cylinder", [0, 1.4, 0], [0.8, 1.4, 0.8], [0.85, 0.85, 0.82]),
    ]
    # A path from the north-south path to the doors of the rooms on each side of it.
    for i, sz in enumerate((1, -1)):
        z = court_place((1, sz))[0][2]
        kids.append(mesh("CourtyardPath_%d" % i, "Box", [0, 0.007, z],
                         [2 * COURT_ROOM_IN, 0.01, DOOR_W + 0.6], C["path"]))
    # Trees in the corners of the lawn, clear of the rooms.
    t = INNER - COURT_EDGE / 2
    for i, (x, z) in enumerate([(-t, -t), (t, -t), (-t, t), (t, t)]):
        kids.append(obj("CourtTree_%d" % i, [x, 0, z], template="tree"))
    streets = []
    for i, (cx, cz, sx, sz) in enumerate([(0, s, 2 * (HALF + STREET), STREET),
                                          (0, -s, 2 * (HALF + STREET), STREET),
                                          (s, 0, STREET, 2 * HALF), (-s, 0, STREET, 2 * HALF)]):
        streets.append(obj("Street_%d" % i, [cx, -0.05, cz],
                           comps={"NavMeshSurface": {"size": [sx, 0.1, sz]}}, children=[
                               mesh("Asphalt", "Box", [0, 0.02, 0], [sx, 0.02, sz],
                                    C["street"])]))
    kids.append(obj("Streets", children=streets))
    trees = []
    ring = HALF + STREET + 6
    n = 0
    for side in range(4):
        for k in range(-4, 5):
            t = k * 12.0
            x, z = [(t, ring), (t, -ring), (ring, t), (-ring, t)][side]
            trees.append(obj("Tree_%d" % n, [x, 0, z], template="tree"))
            n += 1
    kids.append(obj("Trees", children=trees))
    need("PlaneClickHandler", "/Environment/Ground", [],
         note="a tap on empty ground closes the station bubbles")
    return obj("Environment", children=kids)


def police_mode():
    """The police mode's objects, for the patrol scene "Map1 Area Patrol" alone: the main scene
    never starts the mode. PatrolStart starts it once the world's start-up has run."""
    s = HALF + STREET / 2
    corners = [(-s, -s), (-s, s), (s, s), (s, -s)]
    spawn = [obj("Spawn_%d" % i, [x, 0, z]) for i, (x, z) in enumerate(corners)]
    guide = [obj("GuideStart", [-s, 0, -s + 8])] + [
        obj("WP_%d" % i, [x, 0, z], template="waypoint") for i, (x, z) in enumerate(
            [(-s, -20), (-s, 0), (-s, 20), (-20, s), (0, s)])]
    waypoints = []
    n = 0
    for x, z in corners + [(0, s), (0, -s), (s, 0), (-s, 0)]:
        waypoints.append(obj("Waypoint_%d" % n, [x, 0, z], tag="Waypoint", template="waypoint"))
        n += 1
    # Two areas of pedestrian paths, one down the west street and one down the east street.
    areas = []
    for i, (x, z) in enumerate([(-s, 0), (s, 0)]):
        path = obj("Path_0", [x, 0, z], comps={"WaypointsPath": {
            "waypoints": [[0, 0, off] for off in (-30, 0, 30)]}})
        areas.append(obj("Area_%d" % i, comps={"WaypointsArea": {"paths": ["Path_0"]}},
                         children=[path]))
    manager = "/PoliceMode/WaypointsManager"
    root = obj("PoliceMode", children=[
        obj("PatrolStart", comps={"PatrolStart": {}}),
        obj("CriminalSystem", comps={"CriminalSystem": {
            "waypointRoot": "/PoliceMode/CriminalSystem/WaypointRoot",
            "criminalPrefab": ["criminal_0", "criminal_1"]}},
            children=[obj("WaypointRoot", children=[obj("SpawnPoints", children=spawn)])]),
        obj("StationSystem", comps={"StationSystem": {"MoneyPopupFx": "money_popup"}}),
        obj("SkillUpSystem", comps={"SkillUpSystem": {}}),
        obj("WaypointsManager", comps={"WaypointsManager": {
            "areas": [manager + "/PedestrianPaths/Area_%d" % i for i in range(len(areas))],
            "Waypoints_Guide": manager + "/Waypoints_Guide"}}, children=[
            obj("Waypoints_Guide", comps={"HideWaypointMesh": {}}, children=guide),
            obj("Waypoints", comps={"HideWaypointMesh": {}}, children=waypoints),
            obj("PedestrianPaths", children=areas),
        ]),
        obj("WaypointGenerator", comps={"WaypointGenerator": {}}),
        obj("PoliceCars", children=[
            obj("PoliceCar_0", [s, 0, -s + 6], [0, 0, 0], template="police_car"),
            obj("PoliceCar_1", [-s, 0, s - 6], [0, 180, 0], template="police_car")]),
        obj("Pedestrians", children=[
            obj("Pedestrian_%d" % i, [x, 0, z], template="pedestrian")
            for i, (x, z) in enumerate([(-s, 6), (s, -6)])]),
    ])
    need("PatrolStart", "/PoliceMode/PatrolStart", [])
    need("CriminalSystem", "/PoliceMode/CriminalSystem", ["WaypointRoot/SpawnPoints"], fields={
        "waypointRoot": "/PoliceMode/CriminalSystem/WaypointRoot"},
        templates={"criminalPrefab": ["criminal_0", "criminal_1"]})
    need("WaypointsManager", manager, ["Waypoints_Guide"], fields={
        "Waypoints_Guide": manager + "/Waypoints_Guide"},
        note="objects tagged \"Waypoint\" are under Waypoints; the pedestrian areas "
             "(WaypointsArea) under PedestrianPaths, each listing its WaypointsPath objects")
    need("HideWaypointMesh", manager + "/Waypoints", [])
    need("StationSystem", "/PoliceMode/StationSystem", [],
         templates={"MoneyPopupFx": "money_popup"})
    need("SkillUpSystem", "/PoliceMode/SkillUpSystem", [])
    need("WaypointGenerator", "/PoliceMode/WaypointGenerator", [])
    need("Agent_Police", "/PoliceMode/PoliceCars/PoliceCar_0",
         ["Model/UiNode/Canvas/Sleep_talk", "PathLine", "MMFPlay_Appear", "DotTips"],
         templates={"policeModel": "police_officer", "wakeupHandler": "police_wakeup",
                    "tipsPrefab": "police_tip"},
         widgets={"MMFPlay_Appear": "FeedbackPlayer", "PathLine": "LineRenderer"})
    return root


# The location icons of the characters' bubbles (IconManager keys them by character state).
LOCATION_ICONS = ["icon_SpecialDocuments", "icon_Toilet", "icon_lounge", "icon_MeetingRoom",
                  "icon_gym"]


def icon_fields(stations):
    """IconManager's image names: the location icons, and the upgrade rows' icons that the
    Station table names (first and second icon of each property, in id order, once each)."""
    def column(suffix):
        names = [stations[sid]["property%d_icon%d" % (k, suffix)] for sid in sorted(stations)
                 for k in (1, 2, 3)]
        return ordered_unique([n for n in names if n])
    return {"roleStateIcon": LOCATION_ICONS, "propertyIcon1": column(1),
            "propertyIcon2": column(2)}


RECEPTION_ROOM = "/AreaNodes/Area_0/Rooms/Station_1"  # the secretary station holds the points


def reception_points(path):
    """The reception's room and its four points (guest first, then the president)."""
    return {"receptionRoom": path, "spawnPoint_other": path + "/SpawnPoint/Guest",
            "spawnPoint_Darvesk": path + "/SpawnPoint/President",
            "seatPoint_other": path + "/SeatPoint/Guest",
            "seatPoint_Darvesk": path + "/SeatPoint/President"}


def managers(stations):
    names = ["WorldManager", "LayerRootManager", "EventSystemManager", "ExpManager",
             "StationManager", "AreaManager", "RoomManager", "IconManager", "RoleFsmManager",
             "ReceptionSystem", "TaskSystem", "AudioController", "MouseController"]
    templates = {"presidentTemplate": "president", "staffTemplate": "staff",
                 "secretaryTemplate": "secretary", "folderTemplate": "folder"}
    station_fields = {"stationRoot": "/AreaNodes", "folderHeight": FOLDER_HEIGHT,
                      "folderTakeOrder1": TAKE_ORDER_1, "folderTakeOrder2": TAKE_ORDER_2}
    need("StationManager", "/Managers/StationManager", [], templates=templates,
         fields=station_fields,
         note="stations are looked up under /AreaNodes: set stationRoot (the default root name "
              "\"AreaNode\" is not in this scene)")
    need("ExpManager", "/Managers/ExpManager", [])
    need("RoleFsmManager", "/Managers/RoleFsmManager", [])
    icons = icon_fields(stations)
    need("IconManager", "/Managers/IconManager", [], fields=icons,
         note="image names; each must be a sprite under data/sprites")
    need("MouseController", "/Managers/MouseController", [],
         note="draws the cursor sprites in the video build only")
    comps = {"StationManager": dict(station_fields, **templates), "ExpManager": {},
             "RoleFsmManager": {}, "MouseController": {}, "IconManager": icons,
             "ReceptionSystem": reception_points(RECEPTION_ROOM)}
    need("AreaManager", "/Managers/AreaManager", [], fields={"areaRoot": "/AreaNodes",
                                                             "areaRootName": "AreaNodes"},
         note="areaRoot is design data: the camera control reads it before AreaManager.Init")
    # Scene singletons of the saved state: the base numbers and the play-time counter.
    services = {"DataConfig": {}, "TimeHandler": {"_interval": PLAY_TIME_SAVE_INTERVAL}}
    for name in services:
        need(name, "/Managers/" + name, [])
    root = obj("Managers", children=[obj(n, comps={n: comps[n]} if n in comps else None)
                                     for n in names] +
               [obj(n, comps={n: fields}) for n, fields in services.items()])
    world_start_components(root)
    return root


def build_settings():
    """The build setting, with the frame-rate overlay of the debug tools on the same object."""
    need("GameConfig", "/GameConfig", [], note="BuildType 0 (APK); the command line's "
         "--build-type replaces it")
    comps = {"GameConfig": {"BuildType": BUILD_TYPE_APK}}
    comps.update(debug_overlay())
    return obj("GameConfig", comps=comps)


# ---- debug tools: the frame-rate overlay and the debug panel --------------------------------


def debug_overlay():
    """The frame-rate overlay's component for the GameConfig object, which switches it off
    when it starts outside the test build."""
    need("FpsText", "/GameConfig", [], fields={"updateInterval": 1},
         note="drawn by the immediate-mode pass; the HUD's hidden button toggles it")
    return {"FpsText": {"updateInterval": 1}}


def debug_panel():
    """The testers' debug panel, drawn by the immediate-mode pass in the test build only."""
    need("GameDebugger", "/GameDebugger", [], note="switches itself off outside the test build")
    return obj("GameDebugger", comps={"GameDebugger": {}})


def hud():
    """The head-up display. The main UI's screen canvas is named "Canvas": the guide's finger
    sits on it, over the world point that Tools.WorldPosConvertToScreenPos projects onto the
    screen canvas of that name."""
    need("View_MainUI", HUD_MAIN_CANVAS, ["guideFinger"],
         note="the HUD_MainUI template, named \"Canvas\" in this scene")
    root, holder, canvas = HUD_MAIN_CANVAS.strip("/").split("/")
    return obj(root, children=[obj(holder, children=[
        {"template": "HUD_TopUI"}, {"template": "HUD_MainUI", "name": canvas}])])


# ---- world start-up: the managers' game components ------------------------------------------


def world_start_components(managers_root):
    """Puts the start-up's components on their /Managers objects (the world manager runs the
    start-up when it starts; the others answer it)."""
    comps = {
        "WorldManager": {"WorldManager": {"volume": 0.5}},
        "LayerRootManager": {"LayerRootManager": {}},
        "EventSystemManager": {"EventSystemManager": {}},
        "AreaManager": {"AreaManager": {"areaRoot": "/AreaNodes", "areaRootName": "AreaNodes"},
                        "AreaUnlockSystem": {}},
        "RoomManager": {"RoomManager": {}},
    }
    for child in managers_root["children"]:
        if child["name"] in comps:
            child.setdefault("components", {}).update(comps[child["name"]])
    for name in ("WorldManager", "LayerRootManager", "EventSystemManager", "RoomManager"):
        need(name, "/Managers/" + name, [])


def story_system(positions):
    """The guides' story system with its shots, and the spots where the president and the
    secretary wait for the first-run guide."""
    p0 = positions[0]
    # The guide spots stand in the west corridor, outside the president's office.
    x = -CORRIDOR_MID
    return obj("StorySystem", comps={"StorySystem": story_system_fields()}, children=[
        point("PresidentPos", [x, 0, p0[2] - 1.2], 90),
        point("SecretaryPos", [x, 0, p0[2] - 3.0], 90)])


def template_nodes():
    common = ["Models", "EffectNode", "Tool", "UiNode/Canvas", "UiNode/Canvas/Bubble_Location",
              "UiNode/Canvas/Bubble_Location/Bubble/Dot", "UiNode/Canvas/WorkCircle/WorkCircle_img",
              "UiNode/Canvas/Bubble_talk"]
    NODES["templates"] = {
        "president": common + ["EffectNode/Fx_MoneyBig", "UiNode/Canvas/AddDucoment",
                               "Models/President"],
        "secretary": common + ["EffectNode/Fx_Money", "Models/Secretary_0", "Models/Secretary_1"],
        "staff": common + ["EffectNode/Fx_Money", "Tool/Folder"],
        "folder": [],
        "money_fly": [],
        "door": ["DoorAni", "DoorAni/Hinge/Leaf", "InnerTrigger", "OutTrigger"],
        "police_car": ["Model/UiNode/Canvas/Sleep_talk", "PathLine", "MMFPlay_Appear", "DotTips"],
        "police_officer": ["UiNode/Canvas/Slider_Cirle", "UiNode/Canvas/Slider_Cirle/Fill",
                           "MMFPlay/MMFPlay_Police_Appear",
                           "MMFPlay/MMFPlay_Police_Loop", "MMFPlay/MMFPlay_Police_Disappear"],
        "criminal_0": ["Model/MMFPlay_ThiefArrested", "FxNode", "DotTips", "Bubble_talk",
                       "EscapeFx", "EscapeIcon", "ArrestedIcon"],
        "criminal_1": ["Model/MMFPlay_ThiefArrested", "FxNode", "DotTips", "Bubble_talk",
                       "EscapeFx", "EscapeIcon", "ArrestedIcon"],
        "police_wakeup": [],
        "police_tip": [],
        "money_popup": ["Canvas/Text"],
        "pedestrian": [],
        "waypoint": [],
    }
    bubble = {"UiNode/Canvas": "Canvas", "UiNode/Canvas/Bubble_Location/Bubble/Icon": "Image",
              "UiNode/Canvas/Bubble_Location/Bubble/Dot": "Image",
              "UiNode/Canvas/Bubble_Location/Bubble/Dot/Text": "Text",
              "UiNode/Canvas/WorkCircle/WorkCircle_img": "Image",
              "UiNode/Canvas/Bubble_talk/Text": "Text", ".": "RoleEntity"}
    NODES["templateWidgets"] = {
        "president": dict(bubble, **{"UiNode/Canvas/AddDucoment/Text": "Text"}),
        "secretary": bubble, "staff": bubble,
        # The police mode: every feedback player it plays, and the ring and text it writes.
        "police_car": {".": "Agent_Police", "MMFPlay_Appear": "FeedbackPlayer",
                       "PathLine": "NavmeshPathDraw", "Model/UiNode/Canvas": "Canvas"},
        "police_officer": {"MMFPlay/MMFPlay_Police_Appear": "FeedbackPlayer",
                           "MMFPlay/MMFPlay_Police_Loop": "FeedbackPlayer",
                           "MMFPlay/MMFPlay_Police_Disappear": "FeedbackPlayer",
                           "UiNode/Canvas/Slider_Cirle/Fill": "Image"},
        "money_popup": {"Canvas/Text": "Text"},
        "police_tip": {".": "TipsClickHandler"},
        "police_wakeup": {".": "PoliceCarWakeupHandler"},
        "pedestrian": {".": "Agent_NPC"}}
    for k in (0, 1):
        NODES["templateWidgets"]["criminal_%d" % k] = {
            ".": "Agent_Criminal", "Model/MMFPlay_ThiefArrested": "FeedbackPlayer"}
    NODES["characterFields"] = {
        "RoleEntity.Canvas": "UiNode/Canvas",
        "RoleEntity.WorkCircle_img": "UiNode/Canvas/WorkCircle/WorkCircle_img",
        "RoleEntity.Agent": ".",
        "modelHolder": "Models (first child; one model per child, each with its Animator)",
    }


# ---- camera, doors and tasks: their game components ---------------------------------

RECEPTION_OFFSET = [65, 77.134, -65]  # where the camera stands from station 0 after a reception
SCREEN_ASPECT = 1280 / 720  # the window's shape; a wider view only narrows the pan range
CAM_FOV = 60.0


def view_half_extent(depth):
    """Half the x (and, the view being turned 45 degrees, the z) extent of the plane the camera
    sees at `depth` along its forward axis: what the camera control's clamp measures."""
    p, y = math.radians(CAM_PITCH), math.radians(CAM_YAW)
    right_x = math.cos(y)
    up_x = math.sin(p) * math.sin(y)
    half_h = depth * math.tan(math.radians(CAM_FOV / 2))
    return abs(right_x) * half_h * SCREEN_ASPECT + abs(up_x) * half_h


def map_bound():
    """The map rectangle's half side: wide enough that the pivot can reach every point of the
    building both at the starting distance and at the view of station 0 after a reception."""
    farthest = max(START_DISTANCE, math.sqrt(sum(c * c for c in RECEPTION_OFFSET)))
    return math.ceil(HALF + view_half_extent(farthest))


def find_path(roots, path):
    """The object dict at a scene path "/A/B/C"."""
    parts = path.strip("/").split("/")
    nodes = roots
    found = None
    for part in parts:
        found = next((o for o in nodes if o.get("name") == part), None)
        if found is None:
            raise SystemExit("no object at %s (missing %s)" % (path, part))
        nodes = found.get("children", [])
    return found


def add_components(o, comps):
    o.setdefault("components", {}).update(comps)


def set_layer(o, layer):
    o["layer"] = layer
    for child in o.get("children", []):
        set_layer(child, layer)


def camera_components(roots):
    """The camera control on the main camera (its pivot, the map rectangle) and the camera
    manager on the rig. The physics raycaster leaves out the "IgnoreRaycast" layer, so door
    triggers never take taps meant for the stations around them."""
    bound = map_bound()
    cam = find_path(roots, "/CameraRoot/Main Camera")
    add_components(cam, {"PerspectiveCameraControl": {
        "target": "/CameraRoot/CameraPivot", "StartDistance": START_DISTANCE,
        "mapMin": [-bound, -bound], "mapMax": [bound, bound]}})
    cam["components"]["PhysicsRaycaster"] = {"eventMask": -1 & ~(1 << 2)}
    add_components(find_path(roots, "/CameraRoot"), {"CameraManager": {
        "cameraBrain": "/CameraRoot/Main Camera",
        "originalCamera": "/CameraRoot/VirtualCameras/CM_Original",
        "receptionCamera": "/CameraRoot/VirtualCameras/CM_Reception"}})
    # The camera control reads the area root when it is created, before the start-up runs.
    add_components(find_path(roots, "/Managers/AreaManager"), {"AreaManager": {
        "areaRoot": "/AreaNodes", "areaRootName": "AreaNodes"}})


def door_components():
    """Every door's opening logic in the door template: the door on its root, a counting trigger
    on each side. The whole door is on "IgnoreRaycast": a tap on it reaches the station."""
    root = TEMPLATES["door"]
    add_components(root, {"Door": {"_doorType": 0, "_doorSoundType": 0,
                                   "_innerTrigger": "InnerTrigger", "_outTrigger": "OutTrigger"}})
    for child in root["children"]:
        if child["name"] in ("InnerTrigger", "OutTrigger"):
            add_components(child, {"DoorTrigger": {}})
    set_layer(root, "IgnoreRaycast")


def task_components(roots):
    """The task system on its manager object; only the patrol scene's start sets the slots up."""
    add_components(find_path(roots, "/Managers/TaskSystem"), {"TaskSystem": {}})
    need("TaskSystem", "/Managers/TaskSystem", [])


# ---- tables --------------------------------------------------------------------------------


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def load_tables(data):
    cfg = os.path.join(data, "config")
    stations = {int(r["id"]): r for r in read_csv(os.path.join(cfg, "Station.csv"))}
    areas = {int(r["id"]): r for r in read_csv(os.path.join(cfg, "Area.csv"))}
    office = {sid: read_csv(os.path.join(cfg, "Office_Level", "%d.csv" % sid)) for sid in stations}
    staff = read_csv(os.path.join(cfg, "Staff_Level.csv"))
    mains = read_csv(os.path.join(cfg, "Event_MainGroup.csv"))
    texts = read_csv(os.path.join(cfg, "Event_Text.csv"))
    return stations, areas, office, staff, mains, texts


def area_stations(aid):
    """The stations of an area: its wing's and its courtyard rooms."""
    _, inner, outer = WINGS[aid]
    return sorted({s for s in inner + outer if s is not None} |
                  {s for s, _ in COURTYARD.get(aid, [])})


def check_layout(stations, areas):
    placed = sorted(s for a in WINGS for s in area_stations(a))
    if placed != sorted(stations):
        raise SystemExit("layout places stations %s, the table has %s" % (placed, sorted(stations)))
    if sorted(WINGS) != sorted(areas):
        raise SystemExit("layout has areas %s, the table has %s" % (sorted(WINGS), sorted(areas)))
    if any(int(stations[s]["roomType"]) == 0 for a in COURTYARD for s, _ in COURTYARD[a]):
        raise SystemExit("an office stands in the courtyard")
    # Hierarchy order must be id order: each area holds the next run of ids.
    order = [s for a in sorted(WINGS) for s in area_stations(a)]
    if order != sorted(stations):
        raise SystemExit("wings do not hold consecutive station ids: %s" % order)
    # The secretary routes run along one side of the ring each, in clockwise slot order.
    for route, side in ((TAKE_ORDER_1, 1), (TAKE_ORDER_2, 2)):
        along = [s for a in sorted(WINGS) for s in WINGS[a][side] if s in route]
        if along != route:
            raise SystemExit("route %s does not follow its side of the ring: %s" % (route, along))


# ---- output --------------------------------------------------------------------------------


def dump(path, value, compact=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if compact:
        text = json.dumps(value, separators=(",", ":"), ensure_ascii=False)
    else:
        text = json.dumps(value, indent=1, ensure_ascii=False)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text + "\n")
    return len(text) + 1


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--data", default=os.path.join(HERE, "..", "data"))
    ap.add_argument("--quiet", action="store_true")
    args = ap.parse_args()
    data = os.path.normpath(args.data)
    stations, areas, office, staff, mains, texts = load_tables(data)
    check_layout(stations, areas)

    guest_models = [r["role"] for r in mains]
    guest_models = ordered_unique(guest_models)
    guest_triggers = ordered_unique(GUEST_RECEPTION + [r["anim_role"] for r in texts])
    pres_triggers = ordered_unique(PRESIDENT_RECEPTION + [r["anim_pres"] for r in texts])
    for t in guest_triggers + pres_triggers:
        if t not in POSES:
            raise SystemExit("no pose for the animation trigger '%s'" % t)

    build_furniture_templates()
    build_door_template()
    build_character_templates(guest_models)
    build_police_templates()

    area_objs, positions = build_areas(stations, areas, office, staff)
    room_components(area_objs, stations)
    scene = {"name": "Map1 Area", "objects": [
        build_settings(),
        managers(stations),
        obj("AreaNodes", children=area_objs),
        camera_rig(positions[0]),
        story_system(positions),
        ground_and_street(),
        hud(),
        debug_panel(),
    ]}
    camera_components(scene["objects"])
    door_components()
    task_components(scene["objects"])
    template_nodes()
    NODES["scene"] = "Map1 Area"
    NODES["note"] = ("Objects the game code finds by name. 'object' carries the component; "
                     "'lookups' are paths relative to it; 'fields' are design-time values "
                     "(scene paths start with '/'); 'templateFields' name templates.")
    NODES["hud"] = HUD
    NODES["takeOrders"] = [TAKE_ORDER_1, TAKE_ORDER_2]

    sizes = {}
    sizes["scene"] = dump(os.path.join(data, "scenes", "Map1 Area.json"), scene)
    dump(os.path.join(data, "scenes", "Map1 Area.nodes.json"), NODES)
    # The patrol scene is the main scene's building with the police mode added, and its node
    # list is the main list with the mode's entries.
    main_components = list(NODES["components"])
    patrol = dict(scene, name=PATROL_SCENE, objects=scene["objects"] + [police_mode()])
    dump(os.path.join(data, "scenes", PATROL_SCENE + ".json"), patrol)
    dump(os.path.join(data, "scenes", PATROL_SCENE + ".nodes.json"), dict(NODES, scene=PATROL_SCENE))
    NODES["components"] = main_components
    for name, root in sorted(TEMPLATES.items()):
        dump(os.path.join(data, "templates", name + ".json"), root)
    ctrls = build_controllers(guest_triggers, pres_triggers)
    for name, c in sorted(ctrls.items()):
        dump(os.path.join(data, "animators", name + ".json"), c)
    if not args.quiet:
        print("Map1 Area: %d stations in %d areas, scene %d bytes, %d templates, %d controllers"
              % (len(stations), len(areas), sizes["scene"], len(TEMPLATES), len(ctrls)))


if __name__ == "__main__":
    main()
