-- A small parts library for the part interpreter's tests (made-up parts, not shipped).
-- 0x4B10000000000001: a version-2 plate with an array, a sub-object section and a size table.
-- 0x4B10000000000002: a version-1 part.  0x4B10000000000003: an item without a "Header" field.
INSERT INTO db_folders (id, parent_id, name, position) VALUES (90, 1, 'Test parts', 9);

INSERT INTO db_elements (id, kind, name, folder_id) VALUES
  (0x4B10000000000001, 700, 'Test plate', 90),
  (0x4B10000000000002, 700, 'Old bracket', 90),
  (0x4B10000000000003, 700, 'No script', 90);

CREATE TABLE test_plate_sizes (d REAL, s REAL, mark TEXT);
INSERT INTO test_plate_sizes VALUES
  (6, 1.0, 'P6'), (8, 1.2, 'P8'), (10, 1.5, 'P10'), (12, 1.75, 'P12'), (14, 2.0, 'P14'),
  (16, 2.0, 'P16'), (20, 2.5, 'P20'), (24, 3.0, 'P24'), (30, 3.5, 'P30'), (36, 4.0, 'P36');
INSERT INTO db_element_tables (element_id, number, sql_table, name, flags) VALUES
  (0x4B10000000000001, 1, 'test_plate_sizes', 'Sizes', 1);

INSERT INTO db_element_fields (element_id, number, name, kind_mask, flags, text, value_text, object_id) VALUES
  (0x4B10000000000001, 0, 'Header', 65536, 0,
'SVersion = 2;
if (Action == "ActHeader") {
  ExpandContour = 1;
  fIsAWire = 1;
  L = 100; H = 20; mat = "S235"; N = 2;
  BHiIndex = 3; BLowIndex = 1; B1 = 1.5; B2 = 2.5; B3 = 0.1;
  sub1obj0.len = 5; sub1obj1.len = 6; sub1obj.kind = "round";
  SetParams(L, Array(B, BHiIndex, BLowIndex), mat);
  Public(L, "Length", H, "Height", mat, Array(d, 3, 1), "hidden", note);
  SubObject("Holes", N, len, "Hole length", COMMON, kind);
  Changeable(L, H, mat);
  SetComments("A plate");
}
if (Action == "OnMakeParameters") {
  strPartName = "Plate " + string(L);
  rowMark = Sizes.mark;
  rowD = Sizes.d;
}
if (Action == "OnChangeParameters") {
  if (new.L > 0) { L = new.L; }
}
if (Action == "Grow") { H = H + 1; }
if (Action == "Retitle") { note = "renamed"; }
if (Action == "Move") { pntOrigin = Point(1, 2, 3); }
if (Action == "Nothing") { x = 1; }
if (Action == "Follow") { H = obj.H; }', '', '{6A6B0000-0000-0000-0000-000000000001}'),
  (0x4B10000000000001, 1, 'Front', 4194304, 655616, '', 'front view', '{6A6B0000-0000-0000-0000-000000000002}'),
  (0x4B10000000000001, 2, 'Hidden view', 4194304, 256, '', '', NULL),
  (0x4B10000000000001, 3, 'Dimensions', 4194304, 2304, '', 'dims', NULL),
  (0x4B10000000000001, 4, 'Comment field', 1, 0, 'not a view', '', NULL),
  (0x4B10000000000002, 0, 'Header', 65536, 0,
'SetParams(a, b);
a = 3; b = "two";
pntOrigin = Point(5, 5, 5);
pntStartThis = Point(1, 1, 1);', '', NULL),
  (0x4B10000000000003, 0, 'Front', 4194304, 131072, '', 'front', NULL);

-- 0x4B10000000000004: a version-2 screw with two designs; "Исполнение 1" is drawn from the front and
-- from the top only, "Исполнение 2" in all six directions (the second with a simplified front view).
INSERT INTO db_elements (id, kind, name, folder_id) VALUES (0x4B10000000000004, 700, 'Test screw', 90);
INSERT INTO db_element_fields (element_id, number, name, kind_mask, flags, text, value_text, object_id) VALUES
  (0x4B10000000000004, 0, 'Header', 65536, 0,
'SVersion = 2;
if (Action == "ActHeader") {
  strTheName = "Screw"; L = 20; d = 6; note = "plain";
  SetParams(strTheName, L, d, note);
  Changeable(L, d, note);
}
if (Action == "OnChangeParameters") {
  if (new.L > 0) { L = new.L; }
  d = new.d; note = new.note;
  seenScl = rScl; seenOldScl = rOldScl;
}
if (Action == "OnMakeParameters") { strPartName = "Screw M" + string(d) + "x" + string(L); }
if (Action == "Grow") { L = L + 1; }', '', NULL),
  (0x4B10000000000004, 1, 'Исполнение 1', 4194304, 131072, '', 'first front', '{6A6B0000-0000-0000-0000-000000000011}'),
  (0x4B10000000000004, 2, 'Исполнение 1', 4194304, 262144, '', 'first top', '{6A6B0000-0000-0000-0000-000000000012}'),
  (0x4B10000000000004, 3, 'Исполнение 2', 4194304, 131072, '', 'second front', '{6A6B0000-0000-0000-0000-000000000021}'),
  (0x4B10000000000004, 4, 'Исполнение 2', 4194304, 262144, '', 'second top', '{6A6B0000-0000-0000-0000-000000000022}'),
  (0x4B10000000000004, 5, 'Исполнение 2', 4194304, 2097152, '', 'second left', '{6A6B0000-0000-0000-0000-000000000023}'),
  (0x4B10000000000004, 6, 'Исполнение 2', 4194304, 524288, '', 'second bottom', '{6A6B0000-0000-0000-0000-000000000024}'),
  (0x4B10000000000004, 7, 'Исполнение 2', 4194304, 1048576, '', 'second right', '{6A6B0000-0000-0000-0000-000000000025}'),
  (0x4B10000000000004, 8, 'Исполнение 2', 4194304, 4194304, '', 'second back', '{6A6B0000-0000-0000-0000-000000000026}'),
  (0x4B10000000000004, 9, 'Исполнение 2', 4194304, 131312, '', 'second simple front', '{6A6B0000-0000-0000-0000-000000000027}');
