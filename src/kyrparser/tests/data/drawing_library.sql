-- Made-up parts for the drawing builder's tests (not shipped).
INSERT INTO db_folders (id, parent_id, name, position) VALUES (91, 1, 'Drawing test parts', 10);
