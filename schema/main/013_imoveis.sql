-- Property: the church's real estate, every field text as typed.

CREATE TABLE imoveis (
    imovel       TEXT COLLATE PTBR,
    endereco     TEXT COLLATE PTBR,
    cartorio     TEXT COLLATE PTBR,
    escendereco  TEXT COLLATE PTBR,
    cidade       TEXT COLLATE PTBR,
    livro        TEXT COLLATE PTBR,
    folha        TEXT COLLATE PTBR,
    data         TEXT COLLATE PTBR,
    carendereco  TEXT COLLATE PTBR,
    carcidade    TEXT COLLATE PTBR,
    carmatricula TEXT COLLATE PTBR,
    carlivro     TEXT COLLATE PTBR,
    carfolha     TEXT COLLATE PTBR,
    cardata      TEXT COLLATE PTBR,
    iptu         TEXT COLLATE PTBR,
    reforma      TEXT COLLATE PTBR,
    manutencao   TEXT COLLATE PTBR,
    construcao   TEXT COLLATE PTBR,
    terreno      TEXT COLLATE PTBR,
    zelador      TEXT COLLATE PTBR,
    rg           TEXT COLLATE PTBR,
    cic          TEXT COLLATE PTBR,
    Valor        TEXT COLLATE PTBR,
    comodato     TEXT COLLATE PTBR,
    voluntariado TEXT COLLATE PTBR
) STRICT;
CREATE INDEX imoveis_imovel ON imoveis (imovel);
