-- Table templates: elements of kind 601 whose first table lays out a drawing table, one record a
-- line. kind 'col': column c, value = width (mm). kind 'row': row r, value = height (mm), section
-- (0x10000 header, 0x40000 data row), align 1 = hidden. kind 'cell': row r, column c, text (a text
-- starting with "=" is a formula), align (0 left, 1 centre, 2 right), value = text height (0: the
-- table's), edges (1 top, 2 right, 4 bottom, 8 left) drawn with edge_value (70 frame, -4 thin,
-- -9 none). kind 'merge': rows r..r2, columns c..c2.

INSERT INTO db_folders (id, parent_id, name, position) VALUES (601, 1, 'Table templates', 1);

CREATE TABLE tpl_safety_signs (
  kind TEXT NOT NULL, r INTEGER, c INTEGER, r2 INTEGER, c2 INTEGER, value REAL,
  section INTEGER, text TEXT, align INTEGER, edges INTEGER, edge_value INTEGER
);
CREATE TABLE tpl_road_signs AS SELECT * FROM tpl_safety_signs WHERE 0;
CREATE TABLE tpl_symbols AS SELECT * FROM tpl_safety_signs WHERE 0;

INSERT INTO db_elements (id, kind, name, folder_id, comment) VALUES
  (0x4CA17106E772B9EA, 601, 'Specification of safety signs', 601, 'Title, headings, one data row'),
  (0x55F69037A62134C1, 601, 'Specification of road signs', 601, 'Title, headings, one data row'),
  (0x2D1B6E4A90C35F71, 601, 'Table of symbols', 601, 'Headings, one data row');
INSERT INTO db_element_tables (element_id, number, sql_table, name) VALUES
  (0x4CA17106E772B9EA, 1, 'tpl_safety_signs', 'Layout'),
  (0x55F69037A62134C1, 1, 'tpl_road_signs', 'Layout'),
  (0x2D1B6E4A90C35F71, 1, 'tpl_symbols', 'Layout');

-- Both sign specifications: a title over five columns, the headings, and the data row.
INSERT INTO tpl_safety_signs (kind, r, c, r2, c2, value, section, text, align, edges, edge_value) VALUES
  ('col', NULL, 0, NULL, NULL, 15, NULL, NULL, NULL, NULL, NULL),
  ('col', NULL, 1, NULL, NULL, 50, NULL, NULL, NULL, NULL, NULL),
  ('col', NULL, 2, NULL, NULL, 60, NULL, NULL, NULL, NULL, NULL),
  ('col', NULL, 3, NULL, NULL, 15, NULL, NULL, NULL, NULL, NULL),
  ('col', NULL, 4, NULL, NULL, 25, NULL, NULL, NULL, NULL, NULL),
  ('row', 0, NULL, NULL, NULL, 10, 0x10000, NULL, 0, NULL, NULL),
  ('row', 1, NULL, NULL, NULL, 15, 0x10000, NULL, 0, NULL, NULL),
  ('row', 2, NULL, NULL, NULL, 8, 0x40000, NULL, 0, NULL, NULL),
  ('merge', 0, 0, 0, 4, NULL, NULL, NULL, NULL, NULL, NULL),
  ('cell', 0, 0, NULL, NULL, 3.5, NULL, 'Specification of safety signs', 1, 15, -9),
  ('cell', 1, 0, NULL, NULL, 0, NULL, 'Pos.', 1, 15, 70),
  ('cell', 1, 1, NULL, NULL, 0, NULL, 'Designation', 1, 15, 70),
  ('cell', 1, 2, NULL, NULL, 0, NULL, 'Name', 1, 15, 70),
  ('cell', 1, 3, NULL, NULL, 0, NULL, 'Qty', 1, 15, 70),
  ('cell', 1, 4, NULL, NULL, 0, NULL, 'Note', 1, 15, 70),
  ('cell', 2, 0, NULL, NULL, 0, NULL, '', 1, 10, 70),
  ('cell', 2, 1, NULL, NULL, 0, NULL, '', 0, 10, 70),
  ('cell', 2, 2, NULL, NULL, 0, NULL, '', 0, 10, 70),
  ('cell', 2, 3, NULL, NULL, 0, NULL, '', 1, 10, 70),
  ('cell', 2, 4, NULL, NULL, 0, NULL, '', 0, 10, 70);
INSERT INTO tpl_road_signs SELECT * FROM tpl_safety_signs;
UPDATE tpl_road_signs SET text = 'Specification of road signs' WHERE kind = 'cell' AND r = 0 AND c = 0;

-- The legend of conventional symbols: a picture column and a name column.
INSERT INTO tpl_symbols (kind, r, c, r2, c2, value, section, text, align, edges, edge_value) VALUES
  ('col', NULL, 0, NULL, NULL, 30, NULL, NULL, NULL, NULL, NULL),
  ('col', NULL, 1, NULL, NULL, 80, NULL, NULL, NULL, NULL, NULL),
  ('row', 0, NULL, NULL, NULL, 10, 0x10000, NULL, 0, NULL, NULL),
  ('row', 1, NULL, NULL, NULL, 15, 0x40000, NULL, 0, NULL, NULL),
  ('cell', 0, 0, NULL, NULL, 0, NULL, 'Symbol', 1, 15, 70),
  ('cell', 0, 1, NULL, NULL, 0, NULL, 'Name', 1, 15, 70),
  ('cell', 1, 0, NULL, NULL, 0, NULL, '', 1, 10, 70),
  ('cell', 1, 1, NULL, NULL, 0, NULL, '', 0, 10, 70);
