-- Baptism certificates: one per member number.

-- Sistema is the member's record number; Ficha the same number as text. Both are unique, so a
-- second certificate for a member is refused and the screen names it as existing.
CREATE TABLE certificado (
    Sistema   INTEGER NOT NULL,
    Ficha     TEXT NOT NULL COLLATE PTBR,
    nome      TEXT COLLATE PTBR,
    filiacao  TEXT COLLATE PTBR,
    nascidade TEXT COLLATE PTBR,
    uf2       TEXT COLLATE PTBR,
    dia       TEXT COLLATE PTBR,
    mes       TEXT COLLATE PTBR,
    ano       TEXT COLLATE PTBR,
    dirigente TEXT COLLATE PTBR,
    dia1      TEXT COLLATE PTBR,
    mes1      TEXT COLLATE PTBR,
    ano1      TEXT COLLATE PTBR
) STRICT;
CREATE UNIQUE INDEX certificado_sistema ON certificado (Sistema);
CREATE UNIQUE INDEX certificado_ficha ON certificado (Ficha);
