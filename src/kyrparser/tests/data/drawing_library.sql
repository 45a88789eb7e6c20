-- Made-up parts for the drawing builder's tests (not shipped). Each has one front view whose document
-- is named "front".
INSERT INTO db_folders (id, parent_id, name, position) VALUES (91, 1, 'Drawing test parts', 10);

INSERT INTO db_elements (id, kind, name, folder_id) VALUES
  (0x4B10000000000101, 700, 'Every drawing name', 91),
  (0x4B10000000000102, 700, 'Old syntax', 91),
  (0x4B10000000000103, 700, 'Contours, version 1', 91),
  (0x4B10000000000104, 700, 'Contours, version 2', 91),
  (0x4B10000000000105, 700, 'Refers to itself', 91),
  (0x4B10000000000106, 700, 'Referenced detail', 91),
  (0x4B10000000000107, 700, 'Open hatch', 91),
  (0x4B10000000000108, 700, 'Simplified', 91),
  (0x4B10000000000109, 700, 'Contour on line', 91),
  (0x4B1000000000010B, 700, 'Trimmed by a detail', 91);

INSERT INTO db_element_fields (element_id, number, name, kind_mask, flags, text, value_text, object_id)
SELECT id, 0, 'Header', 65536, 256,
'SVersion = 2;
if (Action == "ActHeader") { strTheName = "T"; W = 10; SetParams(W); }', '', NULL FROM db_elements WHERE folder_id = 91;
INSERT INTO db_element_fields (element_id, number, name, kind_mask, flags, text, value_text, object_id)
SELECT id, 1, 'Исполнение 1', 4194304, 131072, '', 'front', '{4B100000-0000-0000-0001-' || substr(printf('%012d', id % 1000), 1, 12) || '}'
FROM db_elements WHERE folder_id = 91;

UPDATE db_element_fields SET text = 'SVersion = 2;
if (Action == "ActHeader") { strTheName = "T"; W = 10; ContourOnLine = 1; SetParams(W); }'
WHERE element_id = 0x4B10000000000109 AND number = 0;
-- A dimensioned view of the contour part.
INSERT INTO db_element_fields (element_id, number, name, kind_mask, flags, text, value_text, object_id) VALUES
  (0x4B10000000000109, 2, 'Исполнение 1', 4194304, 133376, '', 'dims', '{4B100000-0000-0000-0002-000000000109}');

INSERT INTO db_documents (element_id, number, name, text, view_flags) VALUES
  (0x4B1000000000010B, 1, 'front', 'Version = 2;
Line(Point(0, 0, 0), Point(30, 0, 0), 1);
DrawReference("cover", 0, Point(10, -5, 0), oX, oY, 1, 0, -1, 1);', 131072),
  (0x4B1000000000010B, 2, 'cover', 'Version = 2;
Circle(1, 1);
Supression(1);
Line(Point(0, 0, 0), Point(10, 0, 0), 1);
Line(Point(10, 0, 0), Point(10, 10, 0), 1);
Line(Point(10, 10, 0), Point(0, 10, 0), 1);
Line(Point(0, 10, 0), Point(0, 0, 0), 1);
End();', 0),
  (0x4B10000000000109, 1, 'front', 'Version = 2;
MoveToA(Point(0, 0, 0));
LineToA(Point(W, 0, 0), 1);
LineToA(Point(W, 5, 0), 1);
LineToA(Point(0, 5, 0), 1);
LineToA(Point(0, 0, 0), 1);
Line(Point(2, 1, 0), Point(4, 1, 0), 1);', 131072),
  (0x4B10000000000109, 2, 'dims', 'Version = 2;
Line(Point(0, -3, 0), Point(W, -3, 0), 1);
Supression(7);
Line(Point(0, 0, 0), Point(W, 0, 0), 1);
Line(Point(W, 0, 0), Point(0, 5, 0), 1);
End();', 133376),
  (0x4B10000000000101, 1, 'front',
'Version = 1;
b = getBulge(Point(10, 0, 0), Point(0, 10, 0), Point(0, 0, 0), 1);
MoveToA(Point(0, 0, 0));
Circle(5, 1);
LineToA(Vector(W, 0, 0), 1);
Line(Point(0, 0, 0), Point(0, 20, 0), 2, 0.2);
Line(Point(0, 20, 0), Point(20, 20, 0), 3);
ArcToA(Point(0, 0, 0), b, 1);
Arc(Point(30, 0, 0), Point(40, 0, 0), 1, 1);
Ellipse(Point(50, 0, 0), Point(54, 0, 0), Point(54, 0, 0), 4, 2, 0, 0, 1);
Spline(3, Point(60, 0, 0), Point(61, 1, 0), Point(62, 0, 0), 0, 0, 0, 0);
ArcRToA(Point(70, 0, 0), 100, 0, 1);
tw = UText(Point(0, -10, 0), 0, "M12");
Param(pv, 7);
ParamStr(ps, "text");
q = Local(Point(1, 2, 3));
Hatch(1, 1, 45);
Line(Point(100, 0, 0), Point(110, 0, 0), 1);
Line(Point(110, 0, 0), Point(110, 10, 0), 1);
Line(Point(110, 10, 0), Point(100, 0, 0), 1);
LoopEnd();
End();
Supression(2);
Line(Point(0, 0, 0), Point(10, 0, 0), 1);
Line(Point(10, 0, 0), Point(10, 10, 0), 1);
End();
S0 = Point(0, 50, 0); S1 = Point(20, 50, 0); S2 = Point(20, 70, 0);
n = DrawShaft(S, "", 0, 3, 1, -1, 0, 2);
USymbol(3, "{4B100000-5359-4D42-4F4C-000000000001}", 2, 0, STRDATA, "text", VALUES, 2.5, "s", Point(1, 1, 1), POINTS, Point(1, 2, 0), Point(3, 4, 0));
USymbol(3, "{4B100000-5359-4D42-4F4C-000000000001}", 2, 0, STRDATA, "second");
DrawReference("nowhere", 0, mp, oX, oY, 1);
Line(Point(0, 0, 0), Point(0, -30, 0), 1);', 131072),
  (0x4B10000000000102, 1, 'front', 'Line[Point(0,0,0); Point(W,0,0); 1]
Circle[2; 1]', 131072),
  (0x4B10000000000103, 1, 'front',
'Version = 1;
Supression();
Line(Point(0, 0, 0), Point(10, 0, 0), 1);
Line(Point(10, 0, 0), Point(10, 10, 0), 1);
Line(Point(10, 10, 0), Point(0, 10, 0), 1);
ArcToA(Point(0, 0, 0), 0.5, 1);
End();
Hatch(0, 1, 0);
Line(Point(0, 0, 0), Point(10, 0, 0), 1);
Line(Point(10, 0, 0), Point(10, 10, 0), 1);
Line(Point(10, 10, 0), Point(0, 0, 0), 1);
LoopEnd();
Line(Point(20, 0, 0), Point(30, 0, 0), 1);
Line(Point(30, 0, 0), Point(30, 10, 0), 1);
Line(Point(30, 10, 0), Point(20, 0, 0), 1);
End();', 131072),
  (0x4B10000000000104, 1, 'front',
'Version = 2;
Supression();
Line(Point(0, 0, 0), Point(10, 0, 0), 1);
Line(Point(10, 0, 0), Point(10, 10, 0), 1);
Line(Point(10, 10, 0), Point(0, 10, 0), 1);
ArcToA(Point(0, 0, 0), 0.5, 1);
End();', 131072),
  (0x4B10000000000105, 1, 'front',
'Version = 2;
Line(Point(0, 0, 0), Point(1, 0, 0), 1);
DrawReference("front", 0, Point(0, 5, 0), oX, oY, 1);', 131072),
  (0x4B10000000000106, 1, 'front',
'Version = 2;
Line(Point(0, 0, 0), Point(1, 0, 0), 1);
n = DrawReference("detail", 0, Point(100, 0, 0), oX, oY, 2, 0, 3);
Line(Point(0, 0, 0), Point(0, 1, 0), 1);', 131072),
  (0x4B10000000000106, 2, 'detail',
'Version = 2;
Line(Point(0, 0, 0), Point(1, 0, 0), 1);
Line(Point(0, 0, 0), Point(0, 1, 0), 2);
Circle(1, 1);
MoveToA(Point(5, 5, 0));
Circle(1, 4);
Line(Point(0, 0, 0), Point(1, 1, 0), 1, 0);', 0),
  (0x4B10000000000107, 1, 'front',
'Version = 2;
Hatch(0, 1, 0);
Line(Point(0, 0, 0), Point(10, 0, 0), 1);
Line(Point(10, 0, 0), Point(0, 10, 0), 1);', 131072),
  (0x4B10000000000108, 1, 'front', 'Version = 2;
Circle(3, 1);', 131072),
  (0x4B10000000000108, 2, 'Simplyfied', 'Version = 2;
Circle(1, 1);', 0);
