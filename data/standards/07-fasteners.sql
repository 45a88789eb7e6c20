-- Fasteners of the parts library: a hexagon-head bolt, a hexagon nut and a plain washer, each with its
-- size table, its part script and its drawings (front: side view or section; top: along the axis;
-- bottom, right and back draw the top or front view, mirrored by the part).
INSERT INTO db_folders (id, parent_id, name, position) VALUES (14, 10, 'Fasteners', 3);

INSERT INTO db_elements (id, kind, name, folder_id, comment) VALUES
  (0x4B20000000000001, 700, 'Hexagon head bolt', 14, 'ГОСТ 7798-70'),
  (0x4B20000000000002, 700, 'Hexagon nut', 14, 'ГОСТ 5915-70'),
  (0x4B20000000000003, 700, 'Plain washer', 14, 'ГОСТ 11371-78');

-- ГОСТ 7798-70, normal accuracy: thread d, pitch P, width across flats s, head height k, thread
-- length b for bolts up to 125 mm long.
CREATE TABLE bolt_gost_7798 (d REAL, P REAL, s REAL, k REAL, b REAL, mark TEXT);
INSERT INTO bolt_gost_7798 VALUES
  (6, 1.0, 10, 4.0, 18, 'M6'), (8, 1.25, 13, 5.3, 22, 'M8'), (10, 1.5, 17, 6.4, 26, 'M10'),
  (12, 1.75, 19, 7.5, 30, 'M12'), (16, 2.0, 24, 10.0, 38, 'M16'), (20, 2.5, 30, 12.5, 46, 'M20'),
  (24, 3.0, 36, 15.0, 54, 'M24');

-- ГОСТ 5915-70: thread d, pitch P, width across flats s, nut height m.
CREATE TABLE nut_gost_5915 (d REAL, P REAL, s REAL, m REAL, mark TEXT);
INSERT INTO nut_gost_5915 VALUES
  (6, 1.0, 10, 5.0, 'M6'), (8, 1.25, 13, 6.5, 'M8'), (10, 1.5, 17, 8.0, 'M10'), (12, 1.75, 19, 10.0, 'M12'),
  (16, 2.0, 24, 13.0, 'M16'), (20, 2.5, 30, 16.0, 'M20'), (24, 3.0, 36, 19.0, 'M24');

-- ГОСТ 11371-78, design 1: bolt size d, hole d1, outer diameter d2, thickness s.
CREATE TABLE washer_gost_11371 (d REAL, d1 REAL, d2 REAL, s REAL, mark TEXT);
INSERT INTO washer_gost_11371 VALUES
  (6, 6.4, 12.5, 1.6, '6'), (8, 8.4, 17, 1.6, '8'), (10, 10.5, 21, 2.0, '10'), (12, 13, 24, 2.5, '12'),
  (16, 17, 30, 3.0, '16'), (20, 21, 37, 3.0, '20'), (24, 25, 44, 4.0, '24');

INSERT INTO db_element_tables (element_id, number, sql_table, name, flags) VALUES
  (0x4B20000000000001, 1, 'bolt_gost_7798', 'Sizes', 1),
  (0x4B20000000000002, 1, 'nut_gost_5915', 'Sizes', 1),
  (0x4B20000000000003, 1, 'washer_gost_11371', 'Sizes', 1);

INSERT INTO db_element_fields (element_id, number, name, kind_mask, flags, text, value_text, object_id) VALUES
  (0x4B20000000000001, 0, 'Header', 65536, 256,
'SVersion = 2;
if (Action == "ActHeader") {
  strTheName = "Bolt"; L = 60;
  d = 12; P = 1.75; s = 19; k = 7.5; b = 30;
  SetParams(L, d, P, s, k, b);
  Changeable(L);
  SetComments("Hexagon head bolt");
}
if (Sizes.d > 0) { d = Sizes.d; P = Sizes.P; s = Sizes.s; k = Sizes.k; b = Sizes.b; }
if (Action == "OnChangeParameters") { if (new.L > 0) { L = new.L; } }
if (Action == "OnMakeParameters") { strPartName = "Bolt M" + string(d) + "x" + string(L); }
if (Action == "SetGripPoint") { NGrip = 2; pntGrip0 = Point(0, 0, 0); pntGrip1 = Point(L, 0, 0); }
if (Action == "OnMoveGripPoint") { if (NMovingGrip == 1) { L = pntGrip1:x; } }', '', NULL),
  (0x4B20000000000001, 1, 'Исполнение 1', 4194304, 131072, '', 'front', '{4B200000-0000-0000-0001-000000000001}'),
  (0x4B20000000000001, 2, 'Исполнение 1', 4194304, 262144, '', 'top', '{4B200000-0000-0000-0001-000000000002}'),
  (0x4B20000000000001, 3, 'Исполнение 1', 4194304, 524288, '', 'bottom', '{4B200000-0000-0000-0001-000000000003}'),
  (0x4B20000000000001, 4, 'Исполнение 1', 4194304, 1048576, '', 'right', '{4B200000-0000-0000-0001-000000000004}'),
  (0x4B20000000000001, 5, 'Исполнение 1', 4194304, 4194304, '', 'back', '{4B200000-0000-0000-0001-000000000005}'),
  (0x4B20000000000002, 0, 'Header', 65536, 256,
'SVersion = 2;
if (Action == "ActHeader") {
  strTheName = "Nut";
  d = 12; P = 1.75; s = 19; m = 10;
  SetParams(d, P, s, m);
  SetComments("Hexagon nut");
}
if (Sizes.d > 0) { d = Sizes.d; P = Sizes.P; s = Sizes.s; m = Sizes.m; }
if (Action == "OnMakeParameters") { strPartName = "Nut M" + string(d); }', '', NULL),
  (0x4B20000000000002, 1, 'Исполнение 1', 4194304, 131072, '', 'front', '{4B200000-0000-0000-0002-000000000001}'),
  (0x4B20000000000002, 2, 'Исполнение 1', 4194304, 262144, '', 'top', '{4B200000-0000-0000-0002-000000000002}'),
  (0x4B20000000000002, 3, 'Исполнение 1', 4194304, 524288, '', 'bottom', '{4B200000-0000-0000-0002-000000000003}'),
  (0x4B20000000000002, 4, 'Исполнение 1', 4194304, 1048576, '', 'right', '{4B200000-0000-0000-0002-000000000004}'),
  (0x4B20000000000002, 5, 'Исполнение 1', 4194304, 4194304, '', 'back', '{4B200000-0000-0000-0002-000000000005}'),
  (0x4B20000000000003, 0, 'Header', 65536, 256,
'SVersion = 2;
if (Action == "ActHeader") {
  strTheName = "Washer";
  d = 12; d1 = 13; d2 = 24; s = 2.5;
  SetParams(d, d1, d2, s);
  SetComments("Plain washer");
}
if (Sizes.d > 0) { d = Sizes.d; d1 = Sizes.d1; d2 = Sizes.d2; s = Sizes.s; }
if (Action == "OnMakeParameters") { strPartName = "Washer " + string(d); }', '', NULL),
  (0x4B20000000000003, 1, 'Исполнение 1', 4194304, 131072, '', 'front', '{4B200000-0000-0000-0003-000000000001}'),
  (0x4B20000000000003, 2, 'Исполнение 1', 4194304, 262144, '', 'top', '{4B200000-0000-0000-0003-000000000002}'),
  (0x4B20000000000003, 3, 'Исполнение 1', 4194304, 524288, '', 'bottom', '{4B200000-0000-0000-0003-000000000003}'),
  (0x4B20000000000003, 4, 'Исполнение 1', 4194304, 1048576, '', 'right', '{4B200000-0000-0000-0003-000000000004}'),
  (0x4B20000000000003, 5, 'Исполнение 1', 4194304, 4194304, '', 'back', '{4B200000-0000-0000-0003-000000000005}');

-- The drawings. Line types: 1 outline, 2 thin (thread), 4 centre line. The origin is the centre of
-- the bearing face; the axis runs along X in the front views.
INSERT INTO db_documents (element_id, number, name, text, view_flags) VALUES
  (0x4B20000000000001, 1, 'front',
'Version = 2;
e = s * 1.1547; d1 = d - 1.0825 * P; c = P;
Line(Point(-k, -e/2, 0), Point(0, -e/2, 0), 1);
Line(Point(0, -e/2, 0), Point(0, e/2, 0), 1);
Line(Point(0, e/2, 0), Point(-k, e/2, 0), 1);
Line(Point(-k, e/2, 0), Point(-k, -e/2, 0), 1);
Line(Point(-k, -e/4, 0), Point(0, -e/4, 0), 1);
Line(Point(-k, e/4, 0), Point(0, e/4, 0), 1);
MoveToA(Point(0, d/2, 0));
LineToA(Point(L - c, d/2, 0), 1);
LineToA(Point(L, d/2 - c, 0), 1);
LineToA(Point(L, -d/2 + c, 0), 1);
LineToA(Point(L - c, -d/2, 0), 1);
LineToA(Point(0, -d/2, 0), 1);
Line(Point(L - b, d/2, 0), Point(L - b, -d/2, 0), 1);
Line(Point(L - b, d1/2, 0), Point(L, d1/2, 0), 2);
Line(Point(L - b, -d1/2, 0), Point(L, -d1/2, 0), 2);
Line(Point(-k - 2, 0, 0), Point(L + 2, 0, 0), 4);
Supression(1);
Line(Point(-k, -e/2, 0), Point(0, -e/2, 0), 1);
Line(Point(0, -e/2, 0), Point(0, -d/2, 0), 1);
Line(Point(0, -d/2, 0), Point(L, -d/2, 0), 1);
Line(Point(L, -d/2, 0), Point(L, d/2, 0), 1);
Line(Point(L, d/2, 0), Point(0, d/2, 0), 1);
Line(Point(0, d/2, 0), Point(0, e/2, 0), 1);
Line(Point(0, e/2, 0), Point(-k, e/2, 0), 1);
Line(Point(-k, e/2, 0), Point(-k, -e/2, 0), 1);
End();', 131072),
  (0x4B20000000000001, 2, 'top',
'Version = 2;
e = s * 1.1547;
MoveToA(Point(e/2, 0, 0));
LineToA(Point(e/4, s/2, 0), 1);
LineToA(Point(-e/4, s/2, 0), 1);
LineToA(Point(-e/2, 0, 0), 1);
LineToA(Point(-e/4, -s/2, 0), 1);
LineToA(Point(e/4, -s/2, 0), 1);
LineToA(Point(e/2, 0, 0), 1);
MoveToA(Point(0, 0, 0));
Circle(s * 0.45, 1);
Line(Point(-e/2 - 2, 0, 0), Point(e/2 + 2, 0, 0), 4);
Line(Point(0, -s/2 - 2, 0), Point(0, s/2 + 2, 0), 4);', 262144),
  (0x4B20000000000001, 3, 'bottom', 'Version = 2;
DrawReference("top", 0, mp, oX, oY, 1);', 524288),
  (0x4B20000000000001, 4, 'right', 'Version = 2;
DrawReference("top", 0, mp, oX, oY, 1);', 1048576),
  (0x4B20000000000001, 5, 'back', 'Version = 2;
DrawReference("front", 0, mp, oX, oY, 1);', 4194304),
  (0x4B20000000000002, 1, 'front',
'Version = 2;
e = s * 1.1547; d1 = d - 1.0825 * P;
Hatch(0, 1, 0);
MoveToA(Point(0, d1/2, 0));
LineToA(Point(m, d1/2, 0), 1);
LineToA(Point(m, e/2, 0), 1);
LineToA(Point(0, e/2, 0), 1);
LineToA(Point(0, d1/2, 0), 1);
LoopEnd();
MoveToA(Point(0, -e/2, 0));
LineToA(Point(m, -e/2, 0), 1);
LineToA(Point(m, -d1/2, 0), 1);
LineToA(Point(0, -d1/2, 0), 1);
LineToA(Point(0, -e/2, 0), 1);
End();
MoveToA(Point(0, -e/2, 0));
LineToA(Point(m, -e/2, 0), 1);
LineToA(Point(m, e/2, 0), 1);
LineToA(Point(0, e/2, 0), 1);
LineToA(Point(0, -e/2, 0), 1);
Line(Point(0, d1/2, 0), Point(m, d1/2, 0), 1);
Line(Point(0, -d1/2, 0), Point(m, -d1/2, 0), 1);
Line(Point(0, d/2, 0), Point(m, d/2, 0), 2);
Line(Point(0, -d/2, 0), Point(m, -d/2, 0), 2);
Line(Point(-2, 0, 0), Point(m + 2, 0, 0), 4);
Supression(1);
Line(Point(0, -e/2, 0), Point(m, -e/2, 0), 1);
Line(Point(m, -e/2, 0), Point(m, e/2, 0), 1);
Line(Point(m, e/2, 0), Point(0, e/2, 0), 1);
Line(Point(0, e/2, 0), Point(0, -e/2, 0), 1);
End();', 131072),
  (0x4B20000000000002, 2, 'top',
'Version = 2;
e = s * 1.1547; d1 = d - 1.0825 * P;
MoveToA(Point(e/2, 0, 0));
LineToA(Point(e/4, s/2, 0), 1);
LineToA(Point(-e/4, s/2, 0), 1);
LineToA(Point(-e/2, 0, 0), 1);
LineToA(Point(-e/4, -s/2, 0), 1);
LineToA(Point(e/4, -s/2, 0), 1);
LineToA(Point(e/2, 0, 0), 1);
MoveToA(Point(0, 0, 0));
Circle(s * 0.45, 1);
Circle(d1 / 2, 1);
Arc(Point(d/2, 0, 0), Point(0, -d/2, 0), 2.414213562, 2);
Line(Point(-e/2 - 2, 0, 0), Point(e/2 + 2, 0, 0), 4);
Line(Point(0, -s/2 - 2, 0), Point(0, s/2 + 2, 0), 4);', 262144),
  (0x4B20000000000002, 3, 'bottom', 'Version = 2;
DrawReference("top", 0, mp, oX, oY, 1);', 524288),
  (0x4B20000000000002, 4, 'right', 'Version = 2;
DrawReference("top", 0, mp, oX, oY, 1);', 1048576),
  (0x4B20000000000002, 5, 'back', 'Version = 2;
DrawReference("front", 0, mp, oX, oY, 1);', 4194304),
  (0x4B20000000000003, 1, 'front',
'Version = 2;
Hatch(0, 0.5, 0);
MoveToA(Point(0, d1/2, 0));
LineToA(Point(s, d1/2, 0), 1);
LineToA(Point(s, d2/2, 0), 1);
LineToA(Point(0, d2/2, 0), 1);
LineToA(Point(0, d1/2, 0), 1);
LoopEnd();
MoveToA(Point(0, -d2/2, 0));
LineToA(Point(s, -d2/2, 0), 1);
LineToA(Point(s, -d1/2, 0), 1);
LineToA(Point(0, -d1/2, 0), 1);
LineToA(Point(0, -d2/2, 0), 1);
End();
MoveToA(Point(0, -d2/2, 0));
LineToA(Point(s, -d2/2, 0), 1);
LineToA(Point(s, d2/2, 0), 1);
LineToA(Point(0, d2/2, 0), 1);
LineToA(Point(0, -d2/2, 0), 1);
Line(Point(0, d1/2, 0), Point(s, d1/2, 0), 1);
Line(Point(0, -d1/2, 0), Point(s, -d1/2, 0), 1);
Line(Point(-2, 0, 0), Point(s + 2, 0, 0), 4);
Supression(1);
Line(Point(0, -d2/2, 0), Point(s, -d2/2, 0), 1);
Line(Point(s, -d2/2, 0), Point(s, d2/2, 0), 1);
Line(Point(s, d2/2, 0), Point(0, d2/2, 0), 1);
Line(Point(0, d2/2, 0), Point(0, -d2/2, 0), 1);
End();', 131072),
  (0x4B20000000000003, 2, 'top',
'Version = 2;
Circle(d2 / 2, 1);
Circle(d1 / 2, 1);
Line(Point(-d2/2 - 2, 0, 0), Point(d2/2 + 2, 0, 0), 4);
Line(Point(0, -d2/2 - 2, 0), Point(0, d2/2 + 2, 0), 4);', 262144),
  (0x4B20000000000003, 3, 'bottom', 'Version = 2;
DrawReference("top", 0, mp, oX, oY, 1);', 524288),
  (0x4B20000000000003, 4, 'right', 'Version = 2;
DrawReference("top", 0, mp, oX, oY, 1);', 1048576),
  (0x4B20000000000003, 5, 'back', 'Version = 2;
DrawReference("front", 0, mp, oX, oY, 1);', 4194304);
