-- Inserts of precast products: one table per product family, one row per insert of a part mark. "UID"
-- is the part's element id in the "%I64X" text form; "d" is a number, or two numbers joined by "-" or
-- "x"; "l" is a number. The rows come with the parts' own series; the tables start empty.

CREATE TABLE insert_types (name TEXT PRIMARY KEY);   -- the texts "Type" takes
INSERT INTO insert_types (name) VALUES
  ('Арматура'), ('Петля'), ('Стержень напрягаемый'), ('Фиксатор'), ('Лист'), ('Труба'), ('Пластина'),
  ('Швеллер'), ('Уголок'), ('Гайка'), ('Шайба'), ('Анкер'), ('Изделие закладное'), ('Каркас'), ('Сетка');

CREATE TEMP TABLE families (position INTEGER, id INTEGER, name TEXT, sql_table TEXT);
INSERT INTO families VALUES
  (1, 0x4EB04D4931688537, 'Embedded',               'inserts_embedded'),
  (2, 0x4C8210989519D18F, 'Channel and tray',       'inserts_channel'),
  (3, 0x4CB02263BE988A10, 'Pillar',                 'inserts_pillar'),
  (4, 0x45A456F4BBA79B1D, 'Stairs and frames',      'inserts_stairs'),
  (5, 0x43F536CD2A2E9B7F, 'Bridge',                 'inserts_bridge'),
  (6, 0x4B716E883F9D8ED5, 'Concrete slab floors',   'inserts_slab_floors'),
  (7, 0x492877FAE50BD571, 'Concrete slab covering', 'inserts_slab_covering'),
  (8, 0x50358CC8D31FD5BE, 'Girth_rail',             'inserts_girth_rail'),
  (9, 0x42B4BE4A6EF58800, 'Foundation',             'inserts_foundation');

INSERT INTO db_elements (id, kind, name, folder_id, comment)
SELECT id, 0, name, 13, 'Inserts' FROM families ORDER BY position;
INSERT INTO db_element_tables (element_id, number, sql_table, name)
SELECT id, 1, sql_table, name FROM families ORDER BY position;

CREATE TABLE inserts_embedded (
  UID TEXT NOT NULL, Mark TEXT NOT NULL, Type TEXT NOT NULL REFERENCES insert_types(name),
  Designation TEXT, Category TEXT, d TEXT, l TEXT, Standard TEXT, Material TEXT,
  Amount REAL NOT NULL DEFAULT 0, Item_Mass REAL NOT NULL DEFAULT 0);
CREATE TABLE inserts_channel AS SELECT * FROM inserts_embedded WHERE 0;
CREATE TABLE inserts_pillar AS SELECT * FROM inserts_embedded WHERE 0;
CREATE TABLE inserts_stairs AS SELECT * FROM inserts_embedded WHERE 0;
CREATE TABLE inserts_bridge AS SELECT * FROM inserts_embedded WHERE 0;
CREATE TABLE inserts_slab_floors AS SELECT * FROM inserts_embedded WHERE 0;
CREATE TABLE inserts_slab_covering AS SELECT * FROM inserts_embedded WHERE 0;
CREATE TABLE inserts_girth_rail AS SELECT * FROM inserts_embedded WHERE 0;
CREATE TABLE inserts_foundation AS SELECT * FROM inserts_embedded WHERE 0;
