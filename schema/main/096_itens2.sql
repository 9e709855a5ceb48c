-- The convention's event receipts and the products they draw from stock.

-- One row per line of an event receipt; the receipt is the set of rows sharing orcamento, and
-- each row repeats the participant and the payment terms. The line's columns keep their places
-- (produtoid 3, qtde 5, descricaoitem 6, valortotal 7, preco 8): the slips read them there.
-- valortotal is the line's total, preco its unit price, Descricao the description box's text
-- at the save. data is an ISO date; datapag the text "dd/mm/yyyy"; every other value is the
-- text the desk shows. orcamentoid numbers the rows in the order they were written.
CREATE TABLE itens2 (
    norcamento    TEXT COLLATE PTBR,
    orcamento     INTEGER,
    cliente       TEXT COLLATE PTBR,
    produtoid     TEXT,
    data          TEXT,
    qtde          TEXT,
    descricaoitem TEXT COLLATE PTBR,
    valortotal    TEXT,
    preco         TEXT,
    registro      TEXT COLLATE PTBR,
    ESPOSA        TEXT COLLATE PTBR,
    endereco      TEXT COLLATE PTBR,
    complemento   TEXT COLLATE PTBR,
    bairro        TEXT COLLATE PTBR,
    cidade        TEXT COLLATE PTBR,
    estado        TEXT COLLATE PTBR,
    cep           TEXT COLLATE PTBR,
    fone          TEXT COLLATE PTBR,
    rg            TEXT COLLATE PTBR,
    CPF           TEXT COLLATE PTBR,
    setor         TEXT COLLATE PTBR,
    congregacao   TEXT COLLATE PTBR,
    pag1          TEXT COLLATE PTBR,
    pag2          TEXT COLLATE PTBR,
    datapag       TEXT,
    chequen       TEXT COLLATE PTBR,
    refeicao      TEXT COLLATE PTBR,
    alojamento    TEXT COLLATE PTBR,
    transporte    TEXT COLLATE PTBR,
    Descricao     TEXT COLLATE PTBR,
    orcamentoid   INTEGER PRIMARY KEY
) STRICT;
CREATE INDEX itens2_orcamento ON itens2 (orcamento);
CREATE INDEX itens2_cliente ON itens2 (cliente);

-- The main file's products, kept apart from the Bible school's packages; the name finds the row,
-- so it is unique under the text rules. preco and custo are the amounts as the desk shows them
-- ("13,00"); estoque may go below zero.
CREATE TABLE produto (
    produtoID INTEGER,
    nome      TEXT NOT NULL COLLATE PTBR,
    preco     TEXT,
    estoque   INTEGER,
    custo     TEXT,
    descricao TEXT COLLATE PTBR
) STRICT;
CREATE UNIQUE INDEX produto_nome ON produto (nome);
