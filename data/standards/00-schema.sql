-- The standards database: folders, elements, and the SQL tables that hold the elements' tables.
-- Element ids are 64-bit keys, written here as hexadecimal literals; callers receive them bit for bit
-- inside a double. Every later file adds its elements and tables after this one.
-- Element kinds: 0 standards table; the library item kinds (600 drawing file, 601 table template, …)
-- for parts.

CREATE TABLE db_folders (
  id        INTEGER PRIMARY KEY,
  parent_id INTEGER REFERENCES db_folders(id),   -- NULL: the root "KYR"
  name      TEXT NOT NULL,
  position  INTEGER NOT NULL DEFAULT 0           -- order among the sibling folders
);

CREATE TABLE db_elements (
  id           INTEGER PRIMARY KEY,
  kind         INTEGER NOT NULL,
  name         TEXT NOT NULL,
  folder_id    INTEGER REFERENCES db_folders(id),
  flags        INTEGER NOT NULL DEFAULT 0,
  comment      TEXT,
  description  TEXT,
  description2 TEXT,
  stamp        INTEGER NOT NULL DEFAULT 1          -- raised whenever the element's data change
);

-- Table number 0 is an element's parameter table; an element's first table is its lowest number.
CREATE TABLE db_element_tables (
  element_id INTEGER NOT NULL REFERENCES db_elements(id),
  number     INTEGER NOT NULL,
  sql_table  TEXT NOT NULL,
  name       TEXT,
  flags      INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (element_id, number)
);

CREATE TABLE db_documents (
  element_id INTEGER NOT NULL REFERENCES db_elements(id),
  number     INTEGER NOT NULL,
  name       TEXT NOT NULL,
  text       TEXT,
  view_flags INTEGER NOT NULL DEFAULT 0,
  kind_flags INTEGER NOT NULL DEFAULT 0,   -- 0x4000000: model document
  PRIMARY KEY (element_id, number)
);

INSERT INTO db_folders (id, parent_id, name, position) VALUES
  (1,  NULL, 'KYR',           0),
  (10, 1,    'Standards',     0),
  (11, 10,   'Reinforcement', 0),
  (12, 10,   'Metal rolling', 1),
  (13, 10,   'Inserts',       2);
