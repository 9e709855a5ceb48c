-- The Bible school's registrations, its packages and its look-up lists.

-- One row per package line of a registration; the registration is the set of rows sharing
-- orcamento, and each row repeats the participant and the payment terms. The line's columns
-- keep their places (produtoid 3, Qtde 5, Descricao 6, valortotal 7, preco 8, custo 14):
-- the registration slip reads them there. data is an ISO date; every other value is the text
-- the desk shows. orcamentoid numbers the rows in the order they were written.
CREATE TABLE itens1 (
    norcamento  TEXT COLLATE PTBR,
    orcamento   INTEGER,
    cliente     TEXT COLLATE PTBR,
    produtoid   TEXT,
    data        TEXT,
    Qtde        TEXT,
    Descricao   TEXT COLLATE PTBR,
    valortotal  TEXT,
    preco       TEXT,
    fone        TEXT COLLATE PTBR,
    recebido    TEXT,
    troco       TEXT,
    totalcupom  TEXT,
    registro    TEXT COLLATE PTBR,
    custo       TEXT,
    endereco    TEXT COLLATE PTBR,
    Sexo        TEXT COLLATE PTBR,
    nascimento  TEXT,
    profissao   TEXT COLLATE PTBR,
    cargo       TEXT COLLATE PTBR,
    cargoid     TEXT,
    CPF         TEXT COLLATE PTBR,
    rg          TEXT COLLATE PTBR,
    bairro      TEXT COLLATE PTBR,
    cep         TEXT COLLATE PTBR,
    cidade      TEXT COLLATE PTBR,
    email       TEXT COLLATE PTBR,
    IGREJA      TEXT COLLATE PTBR,
    dirige      TEXT COLLATE PTBR,
    congregacao TEXT COLLATE PTBR,
    caravana    TEXT COLLATE PTBR,
    qual        TEXT COLLATE PTBR,
    pagamento   TEXT COLLATE PTBR,
    sinal       TEXT,
    saldo       TEXT,
    avista      TEXT,
    pag1        TEXT,
    pag2        TEXT,
    pag3        TEXT,
    obs         TEXT COLLATE PTBR,
    caravanacod TEXT,
    materialcod TEXT,
    material    TEXT COLLATE PTBR,
    parcelas    TEXT,
    datapar     TEXT,
    uf          TEXT COLLATE PTBR,
    orcamentoid INTEGER PRIMARY KEY
) STRICT;
CREATE INDEX itens1_orcamento ON itens1 (orcamento);
CREATE INDEX itens1_cliente ON itens1 (cliente);

-- Packages with their stock; the name finds the row, so it is unique under the text rules.
-- preco and custo are the amounts as the desk shows them ("13,00"); estoque may go below zero.
CREATE TABLE produto (
    produtoID INTEGER,
    nome      TEXT NOT NULL COLLATE PTBR,
    preco     TEXT,
    estoque   INTEGER,
    custo     TEXT,
    descricao TEXT COLLATE PTBR
) STRICT;
CREATE UNIQUE INDEX produto_nome ON produto (nome);

-- Ministerial ranks of the participants and their codes.
CREATE TABLE registro (
    registro TEXT COLLATE PTBR,
    COD      INTEGER
) STRICT;
INSERT INTO registro (registro, COD) VALUES ('Pastor', 1);
INSERT INTO registro (registro, COD) VALUES ('Evangelista', 2);
INSERT INTO registro (registro, COD) VALUES ('Presbitero', 3);
INSERT INTO registro (registro, COD) VALUES ('Diacono', 4);
INSERT INTO registro (registro, COD) VALUES ('Cooperador', 5);
INSERT INTO registro (registro, COD) VALUES ('Membro', 6);

-- The yes/no options of the caravan and material lists.
CREATE TABLE opcoes (
    nome   TEXT COLLATE PTBR,
    numero INTEGER
) STRICT;
INSERT INTO opcoes (nome, numero) VALUES ('NÃO', 0);
INSERT INTO opcoes (nome, numero) VALUES ('SIM', 1);

-- The caravan groups.
CREATE TABLE fornecedor (
    nome TEXT COLLATE PTBR
) STRICT;

-- The number of registrations, one row.
CREATE VIEW totalFichas AS
SELECT COUNT(DISTINCT orcamento) AS contardeorcamento FROM itens1;
