-- Look-up table tipo.
CREATE TABLE tipo (tipo TEXT COLLATE PTBR, TIPOID INTEGER) STRICT;
INSERT INTO tipo (tipo, TIPOID) VALUES ('Entrada', 1);
INSERT INTO tipo (tipo, TIPOID) VALUES ('Saida', 0);
