-- Metal rolling: plates and strips by material, standard and designation, with width B and thickness t
-- in mm and density in kg/m³. Sources:
--   ГОСТ 19903-74 "Прокат листовой горячекатаный. Сортамент": the thickness series and the width series.
--   ГОСТ 103-2006 "Прокат сортовой стальной горячекатаный полосовой. Сортамент": the thickness series and
--     the width series.
--   Both standards compute the theoretical mass with a steel density of 7.85 g/cm³.
-- Which widths each thickness is rolled in is not tied here: "B" stays NULL on these rows, and the width
-- series are kept in plate_widths for whoever needs them.

CREATE TABLE plates (
  material    TEXT NOT NULL,
  standard    TEXT NOT NULL,
  Designation TEXT NOT NULL,
  B           REAL,            -- width, mm
  t           REAL NOT NULL,   -- thickness, mm
  Density     REAL NOT NULL    -- kg/m³
);

CREATE TABLE plate_widths (standard TEXT NOT NULL, B REAL NOT NULL);

INSERT INTO db_elements (id, kind, name, folder_id, comment) VALUES
  (0x50E40BB9BE8300CF, 0, 'Plates', 12, 'ГОСТ 19903-74, ГОСТ 103-2006');
INSERT INTO db_element_tables (element_id, number, sql_table, name) VALUES
  (0x50E40BB9BE8300CF, 1, 'plates', 'Plates');

CREATE TEMP TABLE thickness (standard TEXT, t REAL);
-- ГОСТ 19903-74, thicknesses of sheet, mm.
INSERT INTO thickness (standard, t) SELECT 'ГОСТ 19903-74', value FROM json_each('[
  0.5, 0.55, 0.6, 0.65, 0.7, 0.75, 0.8, 0.9, 1.0, 1.2, 1.4, 1.5, 1.6, 1.8, 2.0, 2.2, 2.5, 2.8, 3.0,
  3.2, 3.5, 3.8, 3.9, 4.0, 4.5, 5.0, 5.5, 6.0, 6.5, 7.0, 7.5, 8.0, 8.5, 9.0, 9.5, 10, 10.5, 11, 11.5,
  12, 12.5, 13, 13.5, 14, 14.5, 15, 15.5, 16, 16.5, 17, 17.5, 18, 18.5, 19, 19.5, 20, 20.5, 21, 21.5,
  22, 22.5, 23, 23.5, 24, 24.5, 25, 25.5, 26, 27, 28, 29, 30, 31, 32, 34, 36, 38, 40, 42, 45, 48, 50,
  52, 55, 58, 60, 65, 70, 75, 80, 85, 90, 95, 100, 105, 110, 115, 120, 125, 130, 135, 140, 145, 150,
  155, 160]');
-- ГОСТ 103-2006, thicknesses of strip, mm.
INSERT INTO thickness (standard, t) SELECT 'ГОСТ 103-2006', value FROM json_each('[
  4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 25, 28, 30, 32, 36, 40, 45, 50, 56, 60]');

-- ГОСТ 19903-74, widths of sheet, mm.
INSERT INTO plate_widths (standard, B) SELECT 'ГОСТ 19903-74', value FROM json_each('[
  500, 510, 600, 650, 670, 700, 710, 750, 800, 850, 900, 950, 1000, 1100, 1250, 1400, 1420, 1500,
  1600, 1700, 1800, 1900, 2000, 2100, 2200, 2300, 2400, 2500, 2600, 2700, 2800, 2900, 3000, 3200,
  3400, 3600, 3800]');
-- ГОСТ 103-2006, widths of strip, mm.
INSERT INTO plate_widths (standard, B) SELECT 'ГОСТ 103-2006', value FROM json_each('[
  10, 11, 12, 14, 15, 16, 18, 20, 22, 25, 28, 30, 32, 36, 40, 45, 50, 56, 60, 63, 65, 70, 75, 80,
  85, 90, 95, 100, 105, 110, 120, 125, 130, 140, 150, 160, 170, 180, 190, 200]');

-- Carbon steels of ordinary quality the sheet and the strip are rolled from.
CREATE TEMP TABLE steel (position INTEGER, material TEXT);
INSERT INTO steel VALUES (1, 'Ст3кп2'), (2, 'Ст3пс5'), (3, 'Ст3сп5');

INSERT INTO plates (material, standard, Designation, B, t, Density)
SELECT s.material, k.standard, '-' || printf('%g', k.t), NULL, k.t, 7850
FROM steel s JOIN thickness k
ORDER BY k.standard DESC, s.position, k.t;
