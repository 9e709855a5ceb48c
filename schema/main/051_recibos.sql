-- Receipts, their lines and the cheque-number counter.

-- Sistema is the receipt number, unique so two workstations cannot store one number twice;
-- Ficha is the same number as text. The six account fields are written by no save and
-- default to the empty text, so a loaded receipt shows empty boxes.
CREATE TABLE Recibos (
    Sistema          INTEGER NOT NULL,
    Ficha            TEXT NOT NULL COLLATE PTBR,
    nome             TEXT COLLATE PTBR,
    cic              TEXT COLLATE PTBR,
    rg               TEXT COLLATE PTBR,
    dia              TEXT COLLATE PTBR,
    mes              TEXT COLLATE PTBR,
    ano              TEXT COLLATE PTBR,
    Text1            TEXT COLLATE PTBR,
    Text2            TEXT COLLATE PTBR,
    referente        TEXT COLLATE PTBR,
    FORMA            TEXT COLLATE PTBR,
    formacod         TEXT COLLATE PTBR,
    formacodtexto    TEXT COLLATE PTBR,
    VENCIMENTO       TEXT COLLATE PTBR,
    vencimentodt     TEXT COLLATE PTBR,
    vencimentotexto  TEXT COLLATE PTBR,
    ficha2           TEXT COLLATE PTBR,
    fone             TEXT COLLATE PTBR,
    codcredorpg      TEXT COLLATE PTBR,
    banco            TEXT COLLATE PTBR,
    AGENCIA          TEXT COLLATE PTBR,
    conta            TEXT COLLATE PTBR,
    NcheQue          TEXT COLLATE PTBR,
    NCHEQUEnum       TEXT COLLATE PTBR,
    usuario          TEXT COLLATE PTBR,
    tipo             TEXT COLLATE PTBR NOT NULL DEFAULT '',
    TIPOID           TEXT COLLATE PTBR NOT NULL DEFAULT '',
    tipoidtexto      TEXT COLLATE PTBR NOT NULL DEFAULT '',
    COD              TEXT COLLATE PTBR NOT NULL DEFAULT '',
    CODTEXTO         TEXT COLLATE PTBR NOT NULL DEFAULT '',
    descricao2       TEXT COLLATE PTBR NOT NULL DEFAULT ''
) STRICT;
CREATE UNIQUE INDEX recibos_sistema ON Recibos (Sistema);
CREATE UNIQUE INDEX recibos_ficha ON Recibos (Ficha);
CREATE INDEX recibos_nome ON Recibos (nome);

-- The receipt lines. COD, referente, descricao2 and valor are the 12th to 15th columns, in
-- that order; the columns before them are not written by the receipts.
CREATE TABLE Itens1 (
    norcamento   TEXT NOT NULL COLLATE PTBR,
    orcamento    INTEGER,
    nome         TEXT COLLATE PTBR,
    Descricao    TEXT COLLATE PTBR,
    quantidade   TEXT COLLATE PTBR,
    unidade      TEXT COLLATE PTBR,
    preco        TEXT COLLATE PTBR,
    valortotal   TEXT COLLATE PTBR,
    custo        TEXT COLLATE PTBR,
    orcamentoid  TEXT COLLATE PTBR,
    datahora     TEXT COLLATE PTBR,
    COD          TEXT COLLATE PTBR,
    referente    TEXT COLLATE PTBR,
    descricao2   TEXT COLLATE PTBR,
    valor        TEXT COLLATE PTBR
) STRICT;
CREATE INDEX itens1_norcamento ON Itens1 (norcamento);

-- The cheque-number counter: one row, the last number taken.
CREATE TABLE numcheque (numcheque INTEGER) STRICT;
