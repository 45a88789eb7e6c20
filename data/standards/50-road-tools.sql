-- The diagnostic part of the road tools: a square plate with its diagonals, the one element the
-- command "printcoo" puts into its table's block. Not a product of any standard.
INSERT INTO db_elements (id, kind, name, folder_id, comment) VALUES
  (0x42B1952CA0D6FA00, 700, 'Road tools test part', NULL, 'test part');

INSERT INTO db_element_fields (element_id, number, name, kind_mask, flags, text, value_text, object_id) VALUES
  (0x42B1952CA0D6FA00, 0, 'Header', 65536, 256,
'SVersion = 2;
if (Action == "ActHeader") {
  strTheName = "Test part";
  a = 60;
  SetParams(a);
  SetComments("Road tools test part");
}
if (Action == "OnMakeParameters") { strPartName = "Test part " + string(a); }', '', NULL),
  (0x42B1952CA0D6FA00, 1, 'Design 1', 4194304, 131072, '', 'front', '{42B1952C-A0D6-FA00-0000-000000000001}'),
  (0x42B1952CA0D6FA00, 2, 'Design 1', 4194304, 262144, '', 'top', '{42B1952C-A0D6-FA00-0000-000000000002}'),
  (0x42B1952CA0D6FA00, 3, 'Design 1', 4194304, 524288, '', 'bottom', '{42B1952C-A0D6-FA00-0000-000000000003}'),
  (0x42B1952CA0D6FA00, 4, 'Design 1', 4194304, 1048576, '', 'right', '{42B1952C-A0D6-FA00-0000-000000000004}'),
  (0x42B1952CA0D6FA00, 5, 'Design 1', 4194304, 4194304, '', 'back', '{42B1952C-A0D6-FA00-0000-000000000005}');

INSERT INTO db_documents (element_id, number, name, text, view_flags) VALUES
  (0x42B1952CA0D6FA00, 1, 'front',
'Version = 2;
MoveToA(Point(0, 0, 0));
LineToA(Point(a, 0, 0), 1);
LineToA(Point(a, a, 0), 1);
LineToA(Point(0, a, 0), 1);
LineToA(Point(0, 0, 0), 1);
Line(Point(0, 0, 0), Point(a, a, 0), 1);
Line(Point(a, 0, 0), Point(0, a, 0), 1);', 131072),
  (0x42B1952CA0D6FA00, 2, 'top', 'Version = 2;
DrawReference("front", 0, mp, oX, oY, 1);', 262144),
  (0x42B1952CA0D6FA00, 3, 'bottom', 'Version = 2;
DrawReference("front", 0, mp, oX, oY, 1);', 524288),
  (0x42B1952CA0D6FA00, 4, 'right', 'Version = 2;
DrawReference("front", 0, mp, oX, oY, 1);', 1048576),
  (0x42B1952CA0D6FA00, 5, 'back', 'Version = 2;
DrawReference("front", 0, mp, oX, oY, 1);', 4194304);
