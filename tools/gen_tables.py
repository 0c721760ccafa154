#!/usr/bin/env python3
"""Writes the game's configuration tables (data/config/*.csv and data/config/Office_Level/*.csv).

Run from anywhere: `python3 tools/gen_tables.py [--out DIR] [--quiet]`. Standard library only, and
deterministic: the same script always writes the same bytes. At the end it plays the economy
forward with a simple idle player and prints the figures the balance is judged by.

Balance formulas (money is per second unless said otherwise)
--------------------------------------------------------------
Offices (room type 0, ids 2 and up) are numbered i = 0, 1, 2 ... in id order.
  base income   I_i = 3 * 3.3^i       what one worker earns per second at main level 1; a work
                                       cycle pays income * time, so `income` is a rate per second
  level price   C_i = 20 s * I_i * 1.2^i  (the first office, I_0 = 3 and C_0 = 60, pays for its
                                       level 2 in 20 s; later offices take a little longer)
  unlock price  U_0 = 30, U_i = 45 * 4.2^i   each office costs about four times the one before
  income(k)     = I_i * 2^((k-1)/10)   doubles every ten main levels; each level adds at least 1,
                                       so no level-up is empty while the numbers are small
  cost(k)       = C_i * 1.13^(k-1)     for k = 1 .. 99; level 100 is the top (cost 0)
  position(j)   = j workers, j = 1 .. 10, price C_i * 4 * 2.6^(j-1); income scales with workers
  file(j)       = 1, 1.5, 2, 2.5, 3, 4, 5, 6, 8, 10 documents a minute, price C_i * 3 * 2.4^(j-1)
The president's office (0) earns income * time per signed document and signs up to file/min:
  income(k) = 20 * 2^((k-1)/10), cost(k) = 150 * 1.13^(k-1), file(j) = 12 * j (one more document
  per 5 s cycle per level), price 120 * 3^(j-1).
Secretaries (Staff_Level): capacity j + 1 folders, price 50 * 3^(j-1); j secretaries, price
  200 * 3.5^(j-1).
Rooms: visit time 5.5 s down to 1 s (the reception hall's hosts: a cycle of 10 s down to 5.5 s)
  and 1 .. 10 places; they earn nothing, so they cost about the geometric mean of the offices
  unlocked around them, and their upgrades scale from that.
Areas cost 4x the dearest station of the area before them (and more than the first station
  inside them).
Experience comes mainly from receptions (20 each). A reception is offered when the signed
documents reach floor(sum of office `file`) * 5, i.e. about every five minutes whatever the
offices produce, so the experience table counts receptions: level k ends after
R_k = 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8 further receptions.
Every amount is written as a mantissa of at most four significant digits and a power of ten.
"""

import argparse
import csv
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "data", "config"))

# The starting balance of a new game (BaseData.money_base of a newly made asset).
START_MONEY = 100
MAX_MAIN_LEVEL = 100
MAX_UPGRADE_LEVEL = 10  # time, position and file levels, and secretary positions
RECEPTION_EXP = 20
RECEPTION_SECONDS = 45  # walk in, three or four exchanges, summary
# A room visit at level 1, in seconds; each time level takes half a second off. A worker breaks
# about every fifth cycle (5 s), so a visit at the top level costs little against the walk.
ROOM_VISIT_1 = 5.5
HOST_CYCLE_1 = 10  # the reception hall's `time` is its hosts' work cycle instead

# RoomType
NONE, TOILET, LOUNGE, MEETING, GYM, RECEPTION, CANTEEN, PRESIDENT = range(8)
# TaskType
T_UNLOCK, T_LEVELUP, T_ARREST, T_SKILL = 1, 2, 3, 4
# ItemTypes
I_NONE, I_MONEY, I_GEM, I_APPROVAL = 0, 1, 2, 3

AREAS = [
    # id, name, unlockLv
    (0, "West Wing", 1),
    (1, "North Wing", 3),
    (2, "East Wing", 6),
    (3, "South Wing", 9),
]

STATIONS = [
    # id, name, room type, area, unlockLv
    (0, "President's Office", NONE, 0, 1),
    (1, "Secretariat", NONE, 0, 1),  # built together with the president's office
    (2, "Ministry of Finance", NONE, 0, 1),
    (3, "Ministry of the Interior", NONE, 0, 2),
    (4, "Restrooms", TOILET, 0, 2),
    (5, "Foreign Affairs", NONE, 1, 3),
    (6, "Justice", NONE, 1, 3),
    (7, "Staff Lounge", LOUNGE, 1, 4),
    (8, "Reception Hall", RECEPTION, 1, 4),
    (9, "Education", NONE, 1, 5),
    (10, "Health", NONE, 1, 5),
    (11, "Defence", NONE, 2, 6),
    (12, "Transport", NONE, 2, 6),
    (13, "Meeting Room", MEETING, 2, 7),
    (14, "Gym", GYM, 2, 7),
    (15, "Agriculture", NONE, 2, 8),
    (16, "Energy", NONE, 2, 8),
    (17, "Canteen", CANTEEN, 3, 9),
    (18, "Culture", NONE, 3, 9),
    (19, "East Restrooms", TOILET, 3, 10),
    (20, "Science", NONE, 3, 11),
    (21, "Labour", NONE, 3, 12),
    (22, "Environment", NONE, 3, 13),
]

# The secretaries walk these lists; every office other than 0 and 1 is on exactly one.
TAKE_ORDER_1 = [2, 3, 9, 10, 15, 16, 18]
TAKE_ORDER_2 = [5, 6, 11, 12, 20, 21, 22]

EXP_RECEPTIONS = [1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8]

OFFICE_FILES = [1, 1.5, 2, 2.5, 3, 4, 5, 6, 8, 10]
STAR_LEVELS = [0, 10, 25, 50, 75, 100]

ROOM_ICONS = {
    TOILET: "icon_Toilet",
    LOUNGE: "icon_lounge",
    MEETING: "icon_MeetingRoom",
    GYM: "icon_gym",
    RECEPTION: "icon_ReceptionRoom",
    CANTEEN: "icon_canteen",
}
ROOM_WORDS = {
    TOILET: ("Stalls", "More stalls, shorter queues"),
    LOUNGE: ("Sofas", "More staff can rest at once"),
    MEETING: ("Seats", "More staff can meet at once"),
    GYM: ("Machines", "More staff can train at once"),
    RECEPTION: ("Hosts", "More hosts to welcome guests"),
    CANTEEN: ("Tables", "More staff can eat at once"),
}


# --- Amounts -----------------------------------------------------------------------------------

def money(value):
    """(mantissa, exponent) with at most four significant digits; 0 stays (0, 0)."""
    if value <= 0:
        return 0, 0
    ten = max(0, int(math.floor(math.log10(value))) - 3)
    mantissa = int(round(value / 10 ** ten))
    if mantissa >= 10000:  # rounding carried into a fifth digit
        ten += 1
        mantissa = int(round(value / 10 ** ten))
    return mantissa, ten


def value_of(pair):
    return pair[0] * 10 ** pair[1]


def offices():
    return [s[0] for s in STATIONS if s[2] == NONE and s[0] >= 2]


def office_index(sid):
    return offices().index(sid)


def office_income1(i):
    return 3 * 3.3 ** i


def office_cost1(i):
    return 20 * office_income1(i) * 1.2 ** i


def office_unlock(i):
    return 30 if i == 0 else 45 * 4.2 ** i


def incomes(base):
    out, prev = [], 0
    for k in range(1, MAX_MAIN_LEVEL + 1):
        v = value_of(money(base * 2 ** ((k - 1) / 10)))
        v = max(v, prev + 1)
        out.append(money(v))
        prev = value_of(out[-1])
    return out


def main_costs(base):
    return [money(base * 1.13 ** (k - 1)) if k < MAX_MAIN_LEVEL else (0, 0)
            for k in range(1, MAX_MAIN_LEVEL + 1)]


def upgrade_costs(base, growth):
    """Prices of raising an upgrade from level j, j = 1 .. 10; the top level costs nothing."""
    return [money(base * growth ** (j - 1)) if j < MAX_UPGRADE_LEVEL else (0, 0)
            for j in range(1, MAX_UPGRADE_LEVEL + 1)]


# --- Stations and their level tables --------------------------------------------------------

def station_unlock(sid):
    """Building price of a station."""
    if sid == 0:
        return money(10)
    if sid == 1:
        return money(0)
    kind = STATIONS[sid][2]
    if kind == NONE:
        return money(office_unlock(office_index(sid)))
    # A room: between the offices before and after it.
    before = [o for o in offices() if o < sid]
    after = [o for o in offices() if o > sid]
    lo = office_unlock(office_index(before[-1]))
    hi = office_unlock(office_index(after[0])) if after else lo * 4.2
    return money(math.sqrt(lo * hi))


OFFICE_COLUMNS = ["id", "income", "income_ten", "cost", "cost_ten", "time", "time_cost",
                  "time_cost_ten", "position", "position_cost", "position_cost_ten", "file",
                  "file_cost", "file_cost_ten"]


def office_row(k, income, cost, time, time_cost, position, position_cost, file, file_cost):
    return [k, income[0], income[1], cost[0], cost[1], time, time_cost[0], time_cost[1],
            position, position_cost[0], position_cost[1], file, file_cost[0], file_cost[1]]


def level_table(sid):
    kind = STATIONS[sid][2]
    zero = (0, 0)
    rows = []
    if sid == 1:
        # The secretary station's levels live in Staff_Level; unlocking reads its level-1 row.
        return [office_row(1, zero, zero, 0, zero, 0, zero, 0, zero)]
    if sid == 0:
        inc, cost = incomes(20), main_costs(150)
        file_cost = upgrade_costs(120, 3)
        for k in range(1, MAX_MAIN_LEVEL + 1):
            up = k <= MAX_UPGRADE_LEVEL
            rows.append(office_row(k, inc[k - 1], cost[k - 1], 5, zero, 1, zero,
                                   12 * k if up else 0, file_cost[k - 1] if up else zero))
        return rows
    if kind == NONE:
        i = office_index(sid)
        c1 = office_cost1(i)
        inc, cost = incomes(office_income1(i)), main_costs(c1)
        pos_cost, file_cost = upgrade_costs(c1 * 4, 2.6), upgrade_costs(c1 * 3, 2.4)
        for k in range(1, MAX_MAIN_LEVEL + 1):
            up = k <= MAX_UPGRADE_LEVEL
            rows.append(office_row(k, inc[k - 1], cost[k - 1], 5, zero,
                                   k if up else 0, pos_cost[k - 1] if up else zero,
                                   OFFICE_FILES[k - 1] if up else 0,
                                   file_cost[k - 1] if up else zero))
        return rows
    # A room: only its visit time and its places can be raised; the row after the top ends both.
    base = value_of(station_unlock(sid)) / 2
    first_time = HOST_CYCLE_1 if kind == RECEPTION else ROOM_VISIT_1
    time_cost, pos_cost = upgrade_costs(base, 2), upgrade_costs(base * 1.5, 2.2)
    for k in range(1, MAX_UPGRADE_LEVEL + 1):
        rows.append(office_row(k, zero, zero, first_time - 0.5 * (k - 1), time_cost[k - 1], k,
                               pos_cost[k - 1], 0, zero))
    rows.append(office_row(MAX_UPGRADE_LEVEL + 1, zero, zero, 0, zero, 0, zero, 0, zero))
    return rows


def station_rows():
    rows = []
    for sid, name, kind, _area, lv in STATIONS:
        unlock = station_unlock(sid)
        if sid == 0:
            props = [("Income", "Money for every signed document", "icon_income", "icon_up"),
                     ("Signing", "Documents the president signs a minute",
                      "icon_SpecialDocuments", "icon_up"),
                     ("", "", "", "")]
        elif sid == 1:
            props = [("", "", "", ""),
                     ("Capacity", "Folders a secretary carries", "icon_capacity", "icon_up"),
                     ("Secretaries", "More secretaries carry folders", "icon_position",
                      "icon_up")]
        elif kind == NONE:
            props = [("Income", "Money per work cycle", "icon_income", "icon_up"),
                     ("Documents", "Documents made a minute", "icon_file", "icon_up"),
                     ("Staff", "More staff at work", "icon_position", "icon_up")]
        else:
            title, text = ROOM_WORDS[kind]
            props = [("", "", "", ""),
                     ("Visit time", "Staff are back at work sooner", "icon_time", "icon_up"),
                     (title, text, ROOM_ICONS[kind], "icon_up")]
        row = [sid, name, kind, lv, unlock[0], unlock[1]]
        for p in props:
            row.extend(p)
        rows.append(row)
    return rows


def area_price(area):
    if area == 0:
        return (0, 0)
    before = max(value_of(station_unlock(s[0])) for s in STATIONS if s[3] == area - 1)
    inside = min(value_of(station_unlock(s[0])) for s in STATIONS if s[3] == area)
    return money(max(4 * before, 1.5 * inside))


def staff_rows():
    pos_cost = upgrade_costs(200, 3.5)
    rows = []
    for j in range(1, MAX_UPGRADE_LEVEL + 2):
        # The row after the top position level ends the positions and is the top capacity level.
        cc = money(50 * 3 ** (j - 1)) if j <= MAX_UPGRADE_LEVEL else (0, 0)
        pos = j if j <= MAX_UPGRADE_LEVEL else 0
        pc = pos_cost[j - 1] if j <= MAX_UPGRADE_LEVEL else (0, 0)
        rows.append([j, j + 1, cc[0], cc[1], pos, pc[0], pc[1]])
    return rows


def exp_rows():
    rows, total = [], 0
    for level, receptions in enumerate(EXP_RECEPTIONS, start=1):
        total += receptions * RECEPTION_EXP
        rows.append([level, total])
    return rows


# --- Skills, tasks, receptions --------------------------------------------------------------

SKILLS = [
    [1, "*StationName* earns *Value*% more", "icon_skill_income_*StationNumber*"],
    [2, "*StationName* makes *Value*% more documents", "icon_skill_file_*StationNumber*"],
]


def skill_up_rows():
    # Two steps per office (the president's included). Ids are the table positions, which the
    # skills panel relies on when it refills a row; cheapest first, so the list reads in order.
    steps = []
    for sid in [0] + offices():
        name = STATIONS[sid][1]
        price = value_of(station_unlock(sid)) if sid else 60
        steps.append((price * 5, name + " bonus", 1, sid, 10))
        steps.append((price * 20, name + " paperwork", 2, sid, 20))
    steps.sort(key=lambda s: (s[0], s[3], s[2]))
    rows = []
    for i, (price, name, skill, sid, num) in enumerate(steps):
        c = money(price)
        rows.append([i, name, skill, str(sid), num, c[0], c[1]])
    return rows


def task_rows():
    rows = []
    tid = 1
    for sid in [2, 3, 5, 6, 9, 11]:
        name = STATIONS[sid][1]
        rows.append([tid, T_UNLOCK, "Unlock " + name, sid, 0, I_MONEY, 100 * 4 ** (tid // 2)])
        tid += 1
        rows.append([tid, T_LEVELUP, "Upgrade %s to level 10" % name, sid, 10, I_GEM, 2])
        tid += 1
    rows.append([tid, T_ARREST, "Catch 5 criminals", 0, 5, I_GEM, 3])
    rows.append([tid + 1, T_SKILL, "Criminal count +2", 0, 2, I_GEM, 3])
    return rows


# Each reception: the guest's body model and its exchanges; each exchange lists its choices as
# (choice, guest trigger, president trigger, reply, effect kind, effect value).
RECEPTIONS = [
    ("Guest_0", [
        [("Welcome to our country!", "wave", "bow", "Thank you, it is an honour to be here.",
          I_APPROVAL, 1),
         ("You are late.", "angry", "point", "The roads of your capital are a maze!",
          I_APPROVAL, -1)],
        [("Shall we talk about trade?", "nod", "talk", "Gladly. Our ports are open to you.",
          I_MONEY, 100),
         ("Let us talk about football first.", "laugh", "laugh",
          "Ha! Our team beat yours last spring.", I_APPROVAL, 1),
         ("I have very little time.", "shrug", "point", "Then let us be quick.", I_NONE, 0)],
        [("Let us sign a friendship treaty.", "clap", "handshake",
          "A fine day for both our peoples.", I_APPROVAL, 2),
         ("We will think about it.", "nod", "talk", "I will wait for your letter.", I_NONE, 0)],
    ]),
    ("Guest_1", [
        [("Good morning, Chancellor.", "bow", "bow", "Good morning, Mr President.",
          I_APPROVAL, 1),
         ("Did you bring the gifts?", "shrug", "talk", "They are on the next train.",
          I_NONE, 0)],
        [("Our factories need your coal.", "nod", "point", "And our towns need your grain.",
          I_MONEY, 200),
         ("We will build our own mines.", "angry", "talk", "That will take you ten years.",
          I_APPROVAL, -1),
         ("Can we share a power line?", "clap", "handshake", "A bright idea, in every sense.",
          I_APPROVAL, 2)],
        [("Tea or coffee?", "laugh", "talk", "Coffee, strong, like our friendship.",
          I_APPROVAL, 1),
         ("Water will do.", "nod", "nod", "Water it is.", I_NONE, 0)],
        [("Until next time!", "wave", "wave", "Next time, in my country.", I_APPROVAL, 1),
         ("Mind the steps on your way out.", "laugh", "point", "I always do.", I_NONE, 0)],
    ]),
    ("Guest_2", [
        [("Welcome, Your Majesty.", "bow", "bow", "Your palace is smaller than mine.",
          I_APPROVAL, 1),
         ("Please, take a seat.", "nod", "talk", "Thank you, the chair is very comfortable.",
          I_NONE, 0),
         ("Nice crown.", "laugh", "laugh", "It was my grandmother's.", I_APPROVAL, 1)],
        [("Our students would like to study abroad.", "nod", "talk",
          "Our universities will welcome them.", I_APPROVAL, 2),
         ("We need doctors.", "shrug", "point", "We can send some for a year.", I_MONEY, 150)],
        [("Let us open a museum together.", "clap", "handshake",
          "Art brings people closer.", I_APPROVAL, 2),
         ("Culture can wait.", "angry", "talk", "Culture never waits, Mr President.",
          I_APPROVAL, -1)],
    ]),
    ("Guest_3", [
        [("Welcome, Prime Minister!", "wave", "bow", "Thank you for having me.", I_APPROVAL, 1),
         ("How was the flight?", "shrug", "talk", "Long, but the food was good.", I_NONE, 0)],
        [("The rivers we share are rising.", "nod", "point", "Then let us build dams together.",
          I_MONEY, 250),
         ("Our farmers want rain.", "laugh", "talk", "Ours want sun. Let us trade.",
          I_APPROVAL, 1),
         ("That is your problem.", "angry", "point", "It will soon be yours too.",
          I_APPROVAL, -1)],
        [("Let us plant a forest on the border.", "clap", "handshake",
          "A green border is a peaceful border.", I_APPROVAL, 2),
         ("We will send engineers.", "nod", "nod", "We will send ours.", I_MONEY, 100)],
        [("Have a safe journey home.", "wave", "wave", "Goodbye, my friend.", I_APPROVAL, 1),
         ("Come back soon.", "bow", "bow", "Sooner than you think.", I_NONE, 0)],
    ]),
]


def reception_rows():
    main, sub, text = [], [], []
    sub_id, text_id = 1, 1
    for main_id, (role, exchanges) in enumerate(RECEPTIONS, start=1):
        sub_ids = []
        for choices in exchanges:
            text_ids = []
            for (choice, anim_role, anim_pres, reply, effect, value) in choices:
                text.append([text_id, choice, anim_role, anim_pres, reply, effect, value, I_NONE,
                             0])
                text_ids.append(text_id)
                text_id += 1
            sub.append([sub_id, ",".join(str(t) for t in text_ids)])
            sub_ids.append(sub_id)
            sub_id += 1
        main.append([main_id, ",".join(str(s) for s in sub_ids), role])
    return main, sub, text


# --- Writing ---------------------------------------------------------------------------------

def cell(v):
    if isinstance(v, float):
        return str(int(v)) if v == int(v) else repr(v)
    return str(v)


def write_csv(path, header, rows):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f, lineterminator="\n", quoting=csv.QUOTE_MINIMAL)
        w.writerow(header)
        for r in rows:
            assert len(r) == len(header), (path, r)
            w.writerow([cell(v) for v in r])


def write_all(out):
    level_dir = os.path.join(out, "Office_Level")
    os.makedirs(level_dir, exist_ok=True)
    wanted = {"%d.csv" % s[0] for s in STATIONS}
    for name in sorted(os.listdir(level_dir)):
        if name.endswith(".csv") and name not in wanted:
            os.remove(os.path.join(level_dir, name))  # a station that no longer exists
    for s in STATIONS:
        write_csv(os.path.join(level_dir, "%d.csv" % s[0]), OFFICE_COLUMNS, level_table(s[0]))

    write_csv(os.path.join(out, "Staff_Level.csv"),
              ["id", "capacity", "capacity_cost", "capacity_cost_ten", "position",
               "position_cost", "position_cost_ten"], staff_rows())
    # Price factor 1 at every level: the level-up bubble asks the station's own price, and the
    # unlock bubble the area's own price.
    factors = [[k, 1, 0, 1, 0] for k in range(1, MAX_MAIN_LEVEL + 1)]
    write_csv(os.path.join(out, "Level.csv"), ["id", "cost", "cost_ten", "income", "income_ten"],
              factors)
    write_csv(os.path.join(out, "Level_President.csv"),
              ["id", "cost", "cost_ten", "income", "income_ten"], factors)
    write_csv(os.path.join(out, "Star.csv"), ["id", "level", "income", "car"],
              [[i, lv, 10 * i, i] for i, lv in enumerate(STAR_LEVELS)])
    write_csv(os.path.join(out, "Station.csv"),
              ["id", "name", "roomType", "unlockLv", "unlock", "unlock_ten",
               "property1", "description1", "property1_icon1", "property1_icon2",
               "property2", "description2", "property2_icon1", "property2_icon2",
               "property3", "description3", "property3_icon1", "property3_icon2"],
              station_rows())
    write_csv(os.path.join(out, "Area.csv"), ["id", "name", "unlockLv", "unlock", "unlock_ten"],
              [[a, name, lv] + list(area_price(a)) for a, name, lv in AREAS])
    write_csv(os.path.join(out, "Skill.csv"), ["id", "desc", "ui_icon"], SKILLS)
    write_csv(os.path.join(out, "Skill_Up.csv"),
              ["id", "name", "skill", "skill_object", "skill_num", "cost", "cost_ten"],
              skill_up_rows())
    write_csv(os.path.join(out, "Task.csv"),
              ["id", "taskType", "taskDetail", "taskStation", "taskTarget", "taskReward",
               "reward"], task_rows())
    write_csv(os.path.join(out, "Exp.csv"), ["id", "exp"], exp_rows())
    main, sub, text = reception_rows()
    write_csv(os.path.join(out, "Event_MainGroup.csv"), ["id", "subGroup", "role"], main)
    write_csv(os.path.join(out, "Event_SubGroup.csv"), ["id", "event_text"], sub)
    write_csv(os.path.join(out, "Event_Text.csv"),
              ["id", "text", "anim_role", "anim_pres", "reply", "effect1", "effect1_value",
               "effect2", "effect2_value"], text)


# --- Economy check ---------------------------------------------------------------------------

class Idle:
    """A player who taps every second and always buys the cheapest thing on offer.

    Money: each built office pays income(level) * workers per second. Documents: each office makes
    `file` a minute; the president signs up to his own `file` a minute and is paid income * 5 per
    document; the secretaries are assumed to keep up. A reception is offered when the signed
    count reaches the target (2 at first, then floor(sum of office file) * 5); it takes
    RECEPTION_SECONDS, during which the president signs nothing, and pays 20 experience.
    """

    def __init__(self):
        self.tables = {s[0]: level_table(s[0]) for s in STATIONS}
        self.level = {s[0]: 0 for s in STATIONS}
        self.pos = {s[0]: 1 for s in STATIONS}
        self.file = {s[0]: 1 for s in STATIONS}
        self.areas = {0}
        self.money = float(START_MONEY)
        self.exp = 0
        self.t = 0
        self.pile = 0.0
        self.signed = 0.0
        self.target = 2
        self.busy = 0
        self.events = []
        self.exp_table = exp_rows()

    def player_level(self):
        for lv, total in self.exp_table:
            if self.exp < total:
                return lv
        return self.exp_table[-1][0]

    def row(self, sid, k):
        return self.tables[sid][k - 1]

    def offers(self):
        lv = self.player_level()
        out = []
        for sid, name, kind, area, unlock_lv in STATIONS:
            if sid == 1:
                continue
            if self.level[sid] == 0:
                if area in self.areas and lv >= unlock_lv and (sid == 0 or self.level[0] > 0):
                    out.append((value_of(station_unlock(sid)), "unlock", sid))
                continue
            if kind != NONE:
                continue
            r = self.row(sid, self.level[sid])
            if self.level[sid] < MAX_MAIN_LEVEL:
                out.append((value_of((r[3], r[4])), "level", sid))
            rf = self.row(sid, self.file[sid])
            if self.file[sid] < MAX_UPGRADE_LEVEL:
                out.append((value_of((rf[12], rf[13])), "file", sid))
            rp = self.row(sid, self.pos[sid])
            if sid != 0 and self.pos[sid] < MAX_UPGRADE_LEVEL:
                out.append((value_of((rp[9], rp[10])), "position", sid))
        nxt = max(self.areas) + 1
        if nxt < len(AREAS) and lv >= AREAS[nxt][2]:
            out.append((value_of(area_price(nxt)), "area", nxt))
        return sorted(out)

    def buy(self):
        while True:
            offers = self.offers()
            if not offers or offers[0][0] > self.money:
                return
            price, what, key = offers[0]
            self.money -= price
            if what == "unlock":
                self.level[key] = 1
                if key == 0:
                    self.level[1] = 1
                self.events.append((self.t, "station %d" % key))
            elif what == "level":
                self.level[key] += 1
            elif what == "file":
                self.file[key] += 1
            elif what == "position":
                self.pos[key] += 1
            elif what == "area":
                self.areas.add(key)
                self.events.append((self.t, "area %d" % key))

    def office_file(self):
        return sum(self.row(s, self.file[s])[11] for s in offices() if self.level[s] > 0)

    def income_per_second(self):
        return sum(self.row(s, self.level[s])[1] * 10 ** self.row(s, self.level[s])[2] *
                   self.pos[s] for s in offices() if self.level[s] > 0)

    def step(self):
        self.t += 1
        self.money += self.income_per_second()
        self.pile += self.office_file() / 60
        if self.busy > 0:
            self.busy -= 1
            if self.busy == 0:
                self.exp += RECEPTION_EXP
        elif self.level[0] > 0:
            r0 = self.row(0, self.level[0])
            rate = self.row(0, self.file[0])[11] / 60
            signed = min(self.pile, rate)
            self.pile -= signed
            self.money += signed * r0[1] * 10 ** r0[2] * r0[5]
            self.signed += signed
            if self.signed >= self.target:
                self.signed = 0
                self.target = int(math.floor(self.office_file())) * 5
                self.busy = RECEPTION_SECONDS
        self.buy()


def economy_report(out=sys.stdout):
    i0 = value_of(level_table(2)[0][1:3])
    c0 = value_of(level_table(2)[0][3:5])
    print("Station 2 level 1: income %g/s, level-2 price %g: %.1f s to afford" % (
        i0, c0, c0 / i0), file=out)
    sim = Idle()
    sim.buy()
    reached = {}
    levels = sorted({a[2] for a in AREAS} | {len(EXP_RECEPTIONS)})
    while sim.t < 12 * 3600 and len(reached) < len(levels):
        sim.step()
        lv = sim.player_level()
        for want in levels:
            if lv >= want and want not in reached:
                reached[want] = sim.t
    bought = {e[1]: e[0] for e in sim.events}
    for a, name, lv in AREAS[1:]:
        t_lv = reached.get(lv)
        t_buy = bought.get("area %d" % a)
        print("Area %d (%s, level %d, price %s): level reached after %s, area bought after %s"
              % (a, name, lv, fmt_money(area_price(a)), fmt_time(t_lv), fmt_time(t_buy)),
              file=out)
    print("Level %d reached after %s" % (levels[-1], fmt_time(reached.get(levels[-1]))),
          file=out)
    last = max(bought.values()) if bought else None
    print("All %d stations and %d areas bought after %s" % (
        sum(1 for e in bought if e.startswith("station")),
        sum(1 for e in bought if e.startswith("area")), fmt_time(last)), file=out)
    return reached, bought


def fmt_time(t):
    if t is None:
        return "never (within 12 h)"
    return "%d:%02d:%02d" % (t // 3600, t % 3600 // 60, t % 60)


def fmt_money(pair):
    return "%de%d" % pair if pair[1] else str(pair[0])


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--out", default=DEFAULT_OUT, help="folder to write (default data/config)")
    p.add_argument("--quiet", action="store_true", help="skip the economy report")
    args = p.parse_args()
    write_all(args.out)
    if not args.quiet:
        economy_report()


if __name__ == "__main__":
    main()
