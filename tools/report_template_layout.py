"""The layout of every report template: page size, background boxes and the named form fields.

The field names are the ones the report writers fill; each template is one landscape A4 page
(842 x 595 pt, origin at the lower left). Rectangles are [x, y, width, height]. Field names with
a "." are nested fields ("Rank.0" is the kid "0" of "Rank"), as form field names are.
"""

W, H = 842, 595
TEMPLATE_FOLDER = "TemplatePDFs"
DOT_FOLDER = "_Textures"
LOGO_FILE = "Images/morvane-logo.png"
LOGO_SIZE = (180, 72)
DOT_SIZE = 48
# Width in pixels of the dark ring around every club dot.
DOT_RING = 5

COLOURS = {
    "header_green": (166, 232, 20),
    "title_grey": (221, 221, 221),
    "grey": (128, 128, 128),
    "light_grey": (192, 192, 192),
    "dark_grey": (64, 64, 64),
}

# The club dots, in the order of the clubs' curve colours on the screen.
DOTS = [
    ("white-dot", (255, 255, 255)),
    ("orange-dot", (255, 140, 0)),
    ("green-dot", (60, 200, 60)),
    ("blue-dot", (40, 120, 255)),
    ("yellow-dot", (250, 220, 30)),
    ("magenta-dot", (220, 40, 200)),
]

LEFT, CENTRE, RIGHT = 0, 1, 2


class Page:
    """Collects the boxes and fields of one template."""

    def __init__(self):
        self.boxes = []
        self.fields = []
        self.logo = [W - 105, H - 40, 90, 36]

    def box(self, rect, fill=None, stroke=None):
        entry = {"rect": rect}
        if fill:
            entry["fill"] = COLOURS[fill]
        if stroke:
            entry["stroke"] = COLOURS[stroke]
        self.boxes.append(entry)

    def field(self, name, rect, size=9, align=LEFT):
        self.fields.append({"name": name, "widgets": [rect], "size": size, "align": align})

    def shared(self, name, rects, size=7, align=CENTRE):
        """One field shown in several places (a column title above two tables)."""
        self.fields.append({"name": name, "widgets": rects, "size": size, "align": align})

    def grid(self, pattern, rows, cols, x, top, col_w, row_h, size=7, table=None):
        """Cells pattern.format(t=table, r=row, c=column), row 0 at the top; the last row is the
        average row, drawn on a grey band."""
        self.box([x, top - row_h * len(rows), col_w * len(cols), row_h * len(rows)], stroke="light_grey")
        self.box([x, top - row_h * len(rows), col_w * len(cols), row_h], fill="title_grey")
        for i, r in enumerate(rows):
            for j, c in enumerate(cols):
                self.field(pattern.format(t=table, r=r, c=c),
                           [x + j * col_w, top - (i + 1) * row_h, col_w, row_h], size, CENTRE)

    def header(self, page_number=True):
        self.box([0, H - 50, W, 50], fill="dark_grey")
        self.field("Header", [15, H - 40, 520, 28], 14)
        if page_number:
            self.field("PageNumber", [W - 230, H - 40, 110, 28], 9, RIGHT)

    def done(self):
        return {"size": [W, H], "boxes": self.boxes, "fields": self.fields, "logo": self.logo}


def titled_values(page, items, x, top, w=150, h=16, gap=34):
    """Header above value, one pair per (header field, value field)."""
    for i, (header, value) in enumerate(items):
        y = top - i * gap
        page.field(header, [x, y - h, w, h], 8)
        page.box([x, y - 2 * h, w, h], fill="title_grey")
        page.field(value, [x, y - 2 * h, w, h], 10, CENTRE)


# ---- Wedge Matrix ----

def wedge_matrix_overview():
    p = Page()
    p.header()
    p.field("ClubHeader", [30, 470, 90, 18], 8, CENTRE)
    p.field("SwingHeader", [30, 450, 90, 18], 8, CENTRE)
    p.field("DistanceUnits", [30, 430, 90, 18], 8, CENTRE)
    for r in range(4):
        p.field("ClubName%d" % r, [125 + 80 * r, 450, 80, 18], 8, CENTRE)
    for s in range(4):
        p.field("SwingLength%d" % s, [30, 400 - 30 * s, 90, 24], 8, CENTRE)
        for r in range(4):
            p.box([125 + 80 * r, 400 - 30 * s, 80, 24], stroke="light_grey")
            p.field("Cell%d%d" % (s, r), [125 + 80 * r, 400 - 30 * s, 80, 24], 10, CENTRE)
    # Chart: the bars start at x 513 and y 92 and reach 356 pt at the top of the scale. The scale
    # is thirteen steps high and its twelve labels mark steps 1 to 12, as on the results screen, so
    # a bar of the twelfth label's distance ends on that label's line.
    p.field("DistanceGraphHeader", [500, 470, 260, 18], 9, CENTRE)
    p.box([505, 92, 250, 356], stroke="light_grey")
    for i in range(12):
        y = 92 + 356 * (i + 1) / 13.0
        p.box([505, y, 250, 0.01], stroke="light_grey")
        p.field("Axis%d" % i, [465, y - 7, 36, 14], 7, RIGHT)
    return p.done()


def wedge_matrix_details():
    p = Page()
    p.box([0, H - 50, W, 50], fill="dark_grey")
    p.field("PageHeader", [15, H - 40, 520, 28], 14)
    p.field("PageNumber", [W - 230, H - 40, 110, 28], 9, RIGHT)
    p.field("ClubName", [30, 500, 300, 24], 14)
    p.field("DistanceUnits", [340, 500, 100, 24], 9)
    p.field("PitchHeader", [30, 470, 150, 16], 8)
    p.field("FullHeader", [300, 470, 150, 16], 8, RIGHT)
    for s in range(4):
        top = 450 - 95 * s
        p.box([30, top - 85, 420, 85], stroke="light_grey")
        p.field("AverageDistanceTitle%d" % s, [40, top - 20, 180, 16], 8)
        p.field("AvgDistance%d" % s, [40, top - 50, 180, 26], 16)
        p.field("OfflineTendencyTitle", [230, top - 20, 100, 16], 8) if s == 0 else None
        p.field("OfflineTendency%d" % s, [230, top - 50, 100, 26], 12, CENTRE)
        p.field("ShotDispersionTitle", [340, top - 20, 100, 16], 8) if s == 0 else None
        p.field("ShotDispersion%d" % s, [340, top - 50, 100, 26], 12, CENTRE)
    # Room for the club's overhead graph: 58.83 % .. 88.83 % of the width, 11.3 % .. 91.3 % of the height.
    p.box([W * 0.5883, H * 0.113, W * 0.3, H * 0.8], stroke="light_grey")
    return p.done()


# ---- Bag Mapping ----

def bag_mapping_common(p, x=15):
    p.header()
    p.field("GraphHeader", [x, H - 70, 300, 16], 9)
    p.field("DistanceUnits", [x + 305, H - 70, 80, 16], 8)


def bag_mapping_clubs(p, x, top, row=14):
    """The club list with a dot, a name and the distance per club, 13 rows of `row` points."""
    for i in range(13):
        y = top - row * i
        p.field("Club%dImage" % i, [x, y - 12, 12, 12], 8)
        p.field("Club%dName" % i, [x + 16, y - 13, 92, 13], 7)
        p.field("Club%dDistance" % i, [x + 112, y - 13, 60, 13], 7, RIGHT)


SIDE_RESULTS = [
    ("IntendedGapHeader", "IntendedGap"),
    ("GapToleranceHeader", "GapTolerance"),
    ("AvgClubGapHeader", "AvgClubGapValue"),
    ("ShotDispersionHeader", "AvgShotDispersionValue"),
    ("ClosestGapHeader", "ClosestGapValue"),
    ("FarthestGapHeader", "FarthestGapValue"),
]


def bag_mapping_side_fields(p, x, top):
    p.field("OverallResultsHeader", [x, top, 300, 18], 10)
    p.field("SideViewParamsHeader", [x, top - 20, 300, 16], 8)
    titled_values(p, SIDE_RESULTS[:3], x, top - 40, 110, 14, 30)
    titled_values(p, SIDE_RESULTS[3:], x + 120, top - 40, 110, 14, 30)
    p.field("ClosestGapClubs", [x + 240, top - 110, 120, 14], 7)
    p.field("FarthestGapClubs", [x + 240, top - 140, 120, 14], 7)


def bag_mapping_side():
    p = Page()
    bag_mapping_common(p)
    bag_mapping_side_fields(p, 30, H - 100)
    # The list ends above the graph's frame (its 13 rows end at 355, the frame at 344).
    bag_mapping_clubs(p, 620, H - 58)
    # The side view graph fills the lower 57.8 % of the page.
    p.box([0, 0, W, H * 0.578], stroke="light_grey")
    return p.done()


def bag_mapping_top():
    p = Page()
    x = W * 0.466 + 15
    # The graph header stands over the figures: the graph's frame reaches up to 90 % of the page.
    bag_mapping_common(p, x)
    # The top view graph takes the left 46.6 % of the page, 90 % of its height.
    p.box([0, 0, W * 0.466, H * 0.9], stroke="light_grey")
    bag_mapping_side_fields(p, x, H - 100)
    p.field("OverheadViewParametersHeader", [x, 330, 300, 16], 8)
    titled_values(p, [("SideAngleTendencyHeader", "SideAngleTendency"),
                      ("ShotShapeTendencyHeader", "ShotShapeTendency"),
                      ("OfflineTendencyHeader", "OfflineTendency")], x, 310, 150, 14, 30)
    bag_mapping_clubs(p, W - 190, 330)
    return p.done()


def bag_mapping_individual():
    p = Page()
    bag_mapping_common(p)
    # The club's graph: the left 53 % of the width, 8 % .. 86 % of the height.
    p.box([0, H * 0.08, W * 0.53, H * 0.78], stroke="light_grey")
    x = W * 0.53 + 15
    p.field("ClubHeader", [x, H - 95, 360, 18], 11)
    p.field("ClubName", [x, H - 115, 200, 18], 10)
    titled_values(p, [("AvgDistanceHeader", "AvgDistanceValue"), ("ShotDispersionHeader", "ShotDispersionValue"),
                      ("OfflineTendencyHeader", "OfflineTendencyValue")], x, H - 125, 120, 14, 30)
    titled_values(p, [("ShotShapeTendencyHeader", "ShotShapeTendency"), ("GapToNextClubHeader", "GapNextClubValue"),
                      ("GapFromPreviousClubHeader", "GapPrevClubValue")], x + 130, H - 125, 120, 14, 30)
    p.field("DistanceUnitsNextGap", [x + 255, H - 185, 40, 14], 7)
    p.field("DistanceUnitsPrevGap", [x + 255, H - 215, 40, 14], 7)
    titles = ["ShotTableHeader", "CarryTableHeader", "RollTableHeader", "TotalTableHeader", "OfflineTableHeader",
              "ShapeTableHeader"]
    col_w, top = 60, 330
    for c, title in enumerate(titles):
        p.field(title, [x + c * col_w, top, col_w, 14], 7, CENTRE)
    p.field("TableDistanceUnits", [x + col_w, top - 12, col_w * 3, 12], 6, CENTRE)
    p.grid("Table{t}Cell{r}{c}", range(11), range(6), x, top - 14, col_w, 18, 7, table=1)
    return p.done()


# ---- Skills Assessment ----

SA_OVERVIEW_TITLES = ["TargetTableHeader", "TargetDistanceTableHeader", "DistanceToPinTableHeader",
                      "LeftRightTableHeader", "ShortLongTableHeader", "GreenAccuracyTableHeader",
                      "ShotDispersionTableHeader", "DynamicHandicapTableHeader"]
SA_OVERVIEW_UNITS = {1: "TargetDistanceUnits1", 2: "DistanceToPinUnits1", 3: "LeftRightUnits1",
                     4: "ShortLongUnits1", 6: "ShotDispersionUnitsTable1"}


def skills_results(p, table, x, top):
    """The four big figures of a target or of the whole game."""
    items = [("GreenAccuracyHeader", "GreenAccuracy%d" % table), ("ShotDispersionHeader", "ShotDispersion%d" % table),
             ("TendencyHeader", "Tendency%d" % table), ("DynamicHandicapHeader", "DynamicHandicap%d" % table)]
    for i, (header, value) in enumerate(items):
        p.box([x + i * 120, top - 44, 115, 28], fill="title_grey")
        p.field(value, [x + i * 120, top - 44, 115, 28], 12, CENTRE)
    p.field("ShotDispersionUnitsBig%d" % table, [x + 120 + 80, top - 56, 35, 12], 6, RIGHT)
    return [(header, [x + i * 120, top - 16, 115, 14]) for i, (header, _) in enumerate(items)]


def skills_overview():
    p = Page()
    p.header()
    # The overview graph: the left 30 % of the width, 10 % .. 90 % of the height.
    p.box([0, H * 0.1, W * 0.3, H * 0.8], stroke="light_grey")
    x = W * 0.3 + 15
    p.field("OverallResultsHeader", [x, H - 75, 300, 18], 11)
    for header, rect in skills_results(p, 1, x, H - 85):
        p.field(header, rect, 7, CENTRE)
    col_w, top = 69, 400
    for c, title in enumerate(SA_OVERVIEW_TITLES):
        p.field(title, [x + c * col_w, top, col_w, 14], 6, CENTRE)
        if c in SA_OVERVIEW_UNITS:
            p.field(SA_OVERVIEW_UNITS[c], [x + c * col_w, top - 12, col_w, 12], 6, CENTRE)
    p.grid("Table{t}Cell{r}{c}", range(11), range(8), x, top - 14, col_w, 24, 7, table=1)
    return p.done()


SA_TARGET_TITLES = ["ShotTableHeader", "DistanceToPinTableHeader", "LeftRightTableHeader", "ShortLongTableHeader",
                    "HitTableHeader", "MissTableHeader", "DynamicHandicapTableHeader"]
SA_TARGET_UNITS = {1: "DistanceToPinUnits{t}", 2: "LeftRightUnits{t}", 3: "ShortLongUnits{t}"}


def skills_individual(tables):
    p = Page()
    p.header()
    p.field("PerformanceHeader", [15, H - 70, 300, 16], 10)
    shared = {}
    for t in range(1, tables + 1):
        # Target 1 beside its graph at 47 % .. 83 % of the height, target 2 at 4 % .. 40 %, a
        # margin above the page's lower edge.
        base = H * (0.47 if t == 1 else 0.04)
        p.box([W * 0.012, base, W * 0.23, H * 0.36], stroke="light_grey")
        x = W * 0.26
        top = base + H * 0.36
        p.field("TargetDetailString%d" % t, [x, top, 300, 14], 9)
        p.field("TargetDistance%d" % t, [x + 300, top, 100, 14], 9)
        p.field("TargetDistanceUnits%d" % t, [x + 400, top, 60, 14], 7)
        for header, rect in skills_results(p, t, x, top):
            shared.setdefault(header, []).append(rect)
        col_w, table_top = 50, top - 62
        grid_x = x + 250
        for c, title in enumerate(SA_TARGET_TITLES):
            shared.setdefault(title, []).append([grid_x + c * col_w, table_top, col_w, 12])
            if c in SA_TARGET_UNITS:
                p.field(SA_TARGET_UNITS[c].format(t=t), [grid_x + c * col_w, table_top - 10, col_w, 10], 5, CENTRE)
        p.grid("Table{t}Cell{r}{c}", range(11), range(7), grid_x, table_top - 10, col_w, 13, 6, table=t)
    for name, rects in shared.items():
        p.shared(name, rects, 6)
    return p.done()


SA_SHOT_TITLES = ["ShotTableHeader", "BallTableHeader", "ClubTableHeader", "LaunchTableHeader",
                  "SideAngleTableHeader", "BackTableHeader", "SideSpinTableHeader", "FlightTableHeader",
                  "DescentTableHeader", "HeightTableHeader", "PtiTableHeader", "OfflineTableHeader",
                  "CarryTableHeader", "RollTableHeader", "TotalTableHeader"]
# The unit line under the columns: shared unit texts and per-table ones.
SA_SHOT_UNITS = {1: "BallSpeedUnits{t}", 2: "ClubSpeedUnits{t}", 3: "DegreeTableUnits", 4: "DegreeTableUnits",
                 5: "RpmTableUnits", 6: "RpmTableUnits", 7: "SecTableUnits", 8: "DegreeTableUnits",
                 9: "Height{t}", 10: "ScoreTableUnits", 11: "Offline{t}", 12: "Carry{t}", 13: "Roll{t}",
                 14: "Total{t}"}


def skills_shots(tables):
    p = Page()
    p.header()
    shared = {}
    for t in range(1, tables + 1):
        top = H - 60 - 265 * (t - 1)
        x, col_w = 30, 52
        p.field("TargetDetailString%d" % t, [x, top - 16, 400, 16], 9)
        p.field("TargetDispersionString%d" % t, [x + 420, top - 16, 300, 16], 9)
        table_top = top - 20
        for c, title in enumerate(SA_SHOT_TITLES):
            shared.setdefault(title, []).append([x + c * col_w, table_top - 12, col_w, 12])
            unit = SA_SHOT_UNITS.get(c)
            if unit:
                rect = [x + c * col_w, table_top - 22, col_w, 10]
                if "{t}" in unit:
                    p.field(unit.format(t=t), rect, 5, CENTRE)
                else:
                    shared.setdefault(unit, []).append(rect)
        p.grid("Table{t}Cell{r}{c}", range(11), range(15), x, table_top - 22, col_w, 19, 6, table=t)
    for name, rects in shared.items():
        p.shared(name, rects, 6)
    return p.done()


# ---- Event leaderboard ----

def event_leaderboard():
    p = Page()
    p.box([0, H - 50, W, 50], fill="dark_grey")
    p.field("Header", [15, H - 40, 400, 28], 14)
    p.field("Activity", [15, H - 70, 400, 14], 8)
    p.field("Date", [15, H - 84, 400, 14], 8)
    p.field("Players", [420, H - 70, 200, 14], 8)
    p.field("Page", [W - 230, H - 40, 110, 28], 9, RIGHT)
    x, top = 120, H - 100
    p.box([x, top - 14, 600, 14], fill="header_green")
    p.field("RankHeader", [x, top - 14, 80, 14], 8, CENTRE)
    p.field("PlayerNameHeader", [x + 80, top - 14, 360, 14], 8)
    p.field("DistanceHeader", [x + 440, top - 14, 160, 14], 8, CENTRE)
    for i in range(23):
        y = top - 14 - 19 * (i + 1)
        p.box([x, y, 600, 19], stroke="light_grey")
        p.field("Rank.%d" % i, [x, y, 80, 19], 9, CENTRE)
        p.field("PlayerName.%d" % i, [x + 80, y, 360, 19], 9)
        p.field("Distance.%d" % i, [x + 440, y, 160, 19], 9, CENTRE)
    return p.done()


def templates():
    """Every template by its file name."""
    return {
        "Wedge_Matrix_Export_OVERVIEW_Template.pdf": wedge_matrix_overview(),
        "Wedge_Matrix_Export_DETAILS_Template.pdf": wedge_matrix_details(),
        "Bag Mapping_Export_Overall_side_Template.pdf": bag_mapping_side(),
        "Bag Mapping_Export_Overall_top_Template.pdf": bag_mapping_top(),
        "Bag Mapping_Export_Individual_Template.pdf": bag_mapping_individual(),
        "Game Improvement_Export_OVERVIEW.pdf": skills_overview(),
        "Game Improvement_Export_INDIVIDUAL.pdf": skills_individual(2),
        "Game Improvement_Export_INDIVIDUAL_ONLY_ONE.pdf": skills_individual(1),
        "Game Improvement_Export_SHOTS.pdf": skills_shots(2),
        "Game Improvement_Export_SHOTS_ONLY_ONE.pdf": skills_shots(1),
        "EventLeaderboard_Export_Template.pdf": event_leaderboard(),
    }
