-- The parts library inside the standards database: the fields of library items (the part script
-- "Header", views, implementations, dimension views). Items are db_elements of the part kinds; their
-- data tables are db_element_tables (flags bit 0: the table's columns are named with its name and a
-- point); their documents db_documents.
-- Field kind masks: 0x10000 script, 0x400000 view, 0x4000000 implementation. Field flags: 0x100 view
-- field, 0x800 dimension view, 0x80000 shown view; view bits 0x20000 front, 0x40000 top, 0x80000
-- bottom, 0x100000 right, 0x200000 left, 0x400000 back.

CREATE TABLE db_element_fields (
  element_id INTEGER NOT NULL REFERENCES db_elements(id),
  number     INTEGER NOT NULL,
  name       TEXT NOT NULL,
  kind_mask  INTEGER NOT NULL DEFAULT 0,
  flags      INTEGER NOT NULL DEFAULT 0,
  text       TEXT,
  value_text TEXT,
  object_id  TEXT,                     -- braced GUID of the field's object; NULL for none
  PRIMARY KEY (element_id, number)
);

-- Sub-entries of a library item: its representations (designs) with their captions and view bits.
CREATE TABLE db_element_views (
  element_id INTEGER NOT NULL REFERENCES db_elements(id),
  number     INTEGER NOT NULL,
  name       TEXT NOT NULL,            -- representation or design name
  caption    TEXT,
  view_flags INTEGER NOT NULL DEFAULT 0x10000,
  PRIMARY KEY (element_id, number)
);

-- Items that gather other items (groups of parts, fastener templates), members in their order.
CREATE TABLE db_item_collections (
  element_id INTEGER NOT NULL REFERENCES db_elements(id),
  position   INTEGER NOT NULL,
  member_id  INTEGER NOT NULL REFERENCES db_elements(id),
  PRIMARY KEY (element_id, position)
);
