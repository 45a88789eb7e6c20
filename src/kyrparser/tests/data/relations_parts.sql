-- Made-up parts for the dependence and propagation tests.
-- 0x4B10000000000021: a version-2 rod that takes a new length as it comes.
-- 0x4B10000000000022: a version-2 rod that always lengthens what it gets (two of them bounce).
-- 0x4B10000000000023: a version-1 part that follows its parent's length.
INSERT INTO db_elements (id, kind, name, folder_id) VALUES
  (0x4B10000000000021, 700, 'Link rod', 90),
  (0x4B10000000000022, 700, 'Ring rod', 90),
  (0x4B10000000000023, 700, 'Chain link', 90);

INSERT INTO db_element_fields (element_id, number, name, kind_mask, flags, text, value_text, object_id) VALUES
  (0x4B10000000000021, 0, 'Header', 65536, 0,
'SVersion = 2;
if (Action == "ActHeader") {
  L = 100; P = Plane(Point(0, 0, 0), Vector(0, 0, 1));
  SetParams(L);
  Public(L, "Length", P, "Face");
  Changeable(L);
}
if (Action == "OnChangeParameters") {
  L = new.L;
  P = new.P;
}
if (Action == "Grow") { L = L + 10; }
if (Action == "Lift") { P = Plane(Point(0, 0, 40), Vector(0, 0, 1)); }', '', NULL),
  (0x4B10000000000022, 0, 'Header', 65536, 0,
'SVersion = 2;
if (Action == "ActHeader") {
  L = 100;
  SetParams(L);
  Public(L, "Length");
}
if (Action == "OnChangeParameters") { L = new.L + 1; }
if (Action == "Grow") { L = L + 10; }', '', NULL),
  (0x4B10000000000023, 0, 'Header', 65536, 0,
'SetParams(L);
if (Action == "ActCalcByParent") { L = obj.L; flagInformChild = 1; }
if (Action == "Grow") { L = L + 10; flagInformChild = 1; }', '', NULL);
