-- Look-up table forma.
CREATE TABLE forma (FORMA TEXT COLLATE PTBR, formacod INTEGER) STRICT;
INSERT INTO forma (FORMA, formacod) VALUES ('Dinheiro', 1);
INSERT INTO forma (FORMA, formacod) VALUES ('Cheque', 2);
INSERT INTO forma (FORMA, formacod) VALUES ('Em Aguardo', 3);
INSERT INTO forma (FORMA, formacod) VALUES ('Depósito', 4);
