-- Look-up table pago.
CREATE TABLE pago (opcao TEXT COLLATE PTBR, numero TEXT COLLATE PTBR) STRICT;
INSERT INTO pago (opcao, numero) VALUES ('Sim', '1');
INSERT INTO pago (opcao, numero) VALUES ('Não', '0');
