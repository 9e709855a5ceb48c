-- Look-up table registro.
CREATE TABLE registro (registro TEXT COLLATE PTBR, COD TEXT COLLATE PTBR) STRICT;
INSERT INTO registro (registro, COD) VALUES ('PASTOR', '1');
INSERT INTO registro (registro, COD) VALUES ('EVANGELISTA', '2');
INSERT INTO registro (registro, COD) VALUES ('PRESBITERO', '3');
INSERT INTO registro (registro, COD) VALUES ('DIÁCONO', '4');
INSERT INTO registro (registro, COD) VALUES ('COOPERADOR', '5');
INSERT INTO registro (registro, COD) VALUES ('OBREIRA', '12');
