-- A library part drawn by the bar module's "DrawRod" from its own script, drawn again whenever
-- "Calling" changes (through the public "Drawn"): "Calling" picks the call, 0 the two knots, 1 an odd count, 2 a number where a point belongs,
-- 3 no pairs at all.
INSERT INTO db_folders (id, parent_id, name, position) VALUES (91, 10, 'Bar drawn parts', 90);

INSERT INTO db_elements (id, kind, name, folder_id, comment) VALUES
  (0x4B20000000000091, 700, 'Drawn bar', 91, 'DrawRod');

INSERT INTO db_element_fields (element_id, number, name, kind_mask, flags, text, value_text, object_id) VALUES
  (0x4B20000000000091, 0, 'Header', 65536, 256,
'SVersion = 2;
Ownerdraw = 1;
if (Action == "ActHeader") {
  strTheName = "Drawn bar"; Calling = 0; L = 100; H = 0; r = 5;
  SetParams(Calling, L, H, r);
  Public(Drawn);
  Changeable(Calling);
}
if (Action == "OnChangeParameters") { Calling = new.Calling; }
Drawn = Calling;
if (Action == "OnUpdateGraphics") {
  p0 = Point(0, 0, 0); p1 = Point(L, H, 0);
  if (Calling == 0) { DrawRod(p0, r, p1, r); }
  if (Calling == 1) { DrawRod(p0, r, p1); }
  if (Calling == 2) { DrawRod(r, r, p1, r); }
  if (Calling == 3) { DrawRod(); }
}', '', NULL),
  (0x4B20000000000091, 1, 'Исполнение 1', 4194304, 131072, '', 'front', '{4B200000-0000-0000-0091-000000000001}');

INSERT INTO db_documents (element_id, number, name, text, view_flags) VALUES
  (0x4B20000000000091, 1, 'front', 'Version = 2;', 131072);
