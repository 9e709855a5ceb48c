-- Look-up table banco.
CREATE TABLE banco (banco TEXT COLLATE PTBR) STRICT;
INSERT INTO banco (banco) VALUES ('Bradesco');
INSERT INTO banco (banco) VALUES ('HSBC');
INSERT INTO banco (banco) VALUES ('Nossa Caixa');
INSERT INTO banco (banco) VALUES ('Caixa Econômica Federal');
INSERT INTO banco (banco) VALUES ('Banespa');
INSERT INTO banco (banco) VALUES ('Banco do Brasil');
INSERT INTO banco (banco) VALUES ('Unibanco');
INSERT INTO banco (banco) VALUES ('Itaú');
