-- Reinforcing bars: one row per nominal diameter of a standard and class, with the nominal mass of one
-- metre. Sources:
--   ГОСТ 5781-82 "Сталь горячекатаная для армирования железобетонных конструкций", table 1 (mass of
--     1 m of bar) and the classes with their diameter ranges.
--   ГОСТ Р 52544-2006 "Прокат арматурный свариваемый периодического профиля классов А500С и В500С",
--     table of nominal cross-sections and masses (7850 kg/m³).
--   СП 63.13330.2018, minimum mandrel diameter of a bent bar: plain bars 2.5d below 20 mm and 4d from
--     20 mm, ribbed bars 5d and 8d. "strRad" is the inner bending radius, half of it.
-- The columns "bGost5781" and "bGostR52544" are the rebar standards list's database fields: non-zero
-- on the rows of that standard.

CREATE TABLE bars (
  dHorizontalBar              REAL NOT NULL,     -- nominal diameter, mm
  strStandard                 TEXT NOT NULL,
  strBarDesignation           TEXT NOT NULL,
  mas1                        REAL NOT NULL,     -- kg per metre
  strGostDesignation          TEXT NOT NULL,     -- class
  strHorizontalBarDesignation TEXT NOT NULL,
  strRad                      TEXT NOT NULL,     -- bending radius as a multiple of d: "2.5d"
  bDiameterIsRecomended       INTEGER NOT NULL,
  bGost5781                   INTEGER NOT NULL DEFAULT 0,
  bGostR52544                 INTEGER NOT NULL DEFAULT 0
);

INSERT INTO db_elements (id, kind, name, folder_id, comment) VALUES
  (0x4846EAFE0CFBC009, 0, 'Reinforcing bars', 11, 'ГОСТ 5781-82, ГОСТ Р 52544-2006');
INSERT INTO db_element_tables (element_id, number, sql_table, name) VALUES
  (0x4846EAFE0CFBC009, 1, 'bars', 'Reinforcing bars');

-- ГОСТ 5781-82, table 1: mass of 1 m of bar, kg.
CREATE TEMP TABLE gost5781_mass (d REAL PRIMARY KEY, mass REAL NOT NULL);
INSERT INTO gost5781_mass VALUES
  (6, 0.222), (8, 0.395), (10, 0.617), (12, 0.888), (14, 1.21), (16, 1.58), (18, 2.00), (20, 2.47),
  (22, 2.98), (25, 3.85), (28, 4.83), (32, 6.31), (36, 7.99), (40, 9.87), (45, 12.48), (50, 15.41),
  (55, 18.65), (60, 22.19), (70, 30.21), (80, 39.46);

-- ГОСТ 5781-82: classes and the diameters each is rolled in.
CREATE TEMP TABLE gost5781_class (position INTEGER, class TEXT, plain INTEGER, dmin REAL, dmax REAL);
INSERT INTO gost5781_class VALUES
  (1, 'А-I (А240)',   1, 6,  40),
  (2, 'А-II (А300)',  0, 10, 80),
  (3, 'Ас-II (Ас300)', 0, 10, 32),
  (4, 'А-III (А400)', 0, 6,  40),
  (5, 'А-IV (А600)',  0, 10, 32),
  (6, 'А-V (А800)',   0, 10, 32),
  (7, 'А-VI (А1000)', 0, 10, 22);

INSERT INTO bars (dHorizontalBar, strStandard, strBarDesignation, mas1, strGostDesignation,
                  strHorizontalBarDesignation, strRad, bDiameterIsRecomended, bGost5781)
SELECT m.d, 'ГОСТ 5781-82', printf('%g %s', m.d, c.class), m.mass, c.class,
       printf('%g %s ГОСТ 5781-82', m.d, c.class),
       CASE WHEN c.plain THEN (CASE WHEN m.d < 20 THEN '1.25d' ELSE '2d' END)
            ELSE (CASE WHEN m.d < 20 THEN '2.5d' ELSE '4d' END) END,
       1, 1
FROM gost5781_class c JOIN gost5781_mass m ON m.d BETWEEN c.dmin AND c.dmax
ORDER BY c.position, m.d;

-- ГОСТ Р 52544-2006: nominal mass of 1 m, kg.
CREATE TEMP TABLE gostr52544_mass (d REAL PRIMARY KEY, mass REAL NOT NULL);
INSERT INTO gostr52544_mass VALUES
  (4, 0.099), (5, 0.154), (6, 0.222), (8, 0.395), (10, 0.617), (12, 0.888), (14, 1.208), (16, 1.578),
  (18, 1.998), (20, 2.466), (22, 2.984), (25, 3.853), (28, 4.834), (32, 6.313), (36, 7.990), (40, 9.865);

-- ГОСТ Р 52544-2006: А500С is rolled 6–40 mm, В500С 4–12 mm.
CREATE TEMP TABLE gostr52544_class (position INTEGER, class TEXT, dmin REAL, dmax REAL);
INSERT INTO gostr52544_class VALUES
  (1, 'А500С', 6, 40),
  (2, 'В500С', 4, 12);

INSERT INTO bars (dHorizontalBar, strStandard, strBarDesignation, mas1, strGostDesignation,
                  strHorizontalBarDesignation, strRad, bDiameterIsRecomended, bGostR52544)
SELECT m.d, 'ГОСТ Р 52544-2006', printf('%g %s', m.d, c.class), m.mass, c.class,
       printf('%g %s ГОСТ Р 52544-2006', m.d, c.class),
       CASE WHEN m.d < 20 THEN '2.5d' ELSE '4d' END,
       1, 1
FROM gostr52544_class c JOIN gostr52544_mass m ON m.d BETWEEN c.dmin AND c.dmax
ORDER BY c.position, m.d;
