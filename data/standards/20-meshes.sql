-- Welded meshes: which bars a mesh of a standard may hold, per reinforcement kind ("work" working
-- bars, "distrib" distribution bars), mesh group ("hard", "light", "*" both), mesh type (0: every
-- type) and bar class, with the smallest and largest bar diameter. Sources:
--   ГОСТ 23279-2012 "Сетки арматурные сварные для железобетонных конструкций и изделий": heavy meshes
--     have bars of 12 mm and more in one direction (up to 40 mm), light meshes bars of 3 to 10 mm.
--   ГОСТ 8478-81 "Сетки сварные для железобетонных конструкций": meshes of ribbed wire Вр-I, 3–5 mm,
--     and of bars of class А-III, 6–10 mm.

CREATE TABLE welded_meshes (
  standard      TEXT NOT NULL,
  reinforcement TEXT NOT NULL,   -- "work" or "distrib"
  "group"       TEXT NOT NULL,   -- "hard", "light" or "*"
  type          INTEGER NOT NULL,
  class         TEXT NOT NULL,
  minD          REAL NOT NULL,   -- mm
  maxD          REAL NOT NULL    -- mm
);

INSERT INTO db_elements (id, kind, name, folder_id, comment) VALUES
  (0x49519532711484B5, 0, 'Welded meshes', 11, 'ГОСТ 23279-2012, ГОСТ 8478-81');
INSERT INTO db_element_tables (element_id, number, sql_table, name) VALUES
  (0x49519532711484B5, 1, 'welded_meshes', 'Welded meshes');

INSERT INTO welded_meshes (standard, reinforcement, "group", type, class, minD, maxD) VALUES
  ('ГОСТ 23279-2012', 'work',    'hard',  0, 'А-III (А400)', 12, 40),
  ('ГОСТ 23279-2012', 'work',    'hard',  0, 'А500С',        12, 40),
  ('ГОСТ 23279-2012', 'distrib', 'hard',  0, 'А-I (А240)',   6,  16),
  ('ГОСТ 23279-2012', 'distrib', 'hard',  0, 'А-III (А400)', 6,  16),
  ('ГОСТ 23279-2012', 'distrib', 'hard',  0, 'А500С',        6,  16),
  ('ГОСТ 23279-2012', 'work',    'light', 0, 'А-III (А400)', 6,  10),
  ('ГОСТ 23279-2012', 'work',    'light', 0, 'А500С',        6,  10),
  ('ГОСТ 23279-2012', 'work',    'light', 0, 'В500С',        4,  10),
  ('ГОСТ 23279-2012', 'distrib', 'light', 0, 'А-I (А240)',   6,  10),
  ('ГОСТ 23279-2012', 'distrib', 'light', 0, 'А-III (А400)', 6,  10),
  ('ГОСТ 23279-2012', 'distrib', 'light', 0, 'А500С',        6,  10),
  ('ГОСТ 23279-2012', 'distrib', 'light', 0, 'В500С',        4,  10),
  ('ГОСТ 8478-81',    'work',    '*',     0, 'Вр-I',         3,  5),
  ('ГОСТ 8478-81',    'work',    '*',     0, 'А-III (А400)', 6,  10),
  ('ГОСТ 8478-81',    'distrib', '*',     0, 'Вр-I',         3,  5),
  ('ГОСТ 8478-81',    'distrib', '*',     0, 'А-III (А400)', 6,  10);
