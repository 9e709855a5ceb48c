-- The number of ministers' cards, in all and per rank code. A code the rank table does not know
-- shows the cards' own rank word; cards without a code count together under an empty rank.
CREATE VIEW totalPastores AS SELECT COUNT(*) AS contardeficha FROM obreiros;
CREATE VIEW totalpr AS
SELECT t.contardeficha AS contardeficha, t.regnum AS regnum,
       CASE WHEN t.regnum = '' THEN ''
            ELSE COALESCE((SELECT MIN(r.registro) FROM registro r WHERE CAST(r.COD AS TEXT) = t.regnum),
                          t.proprio, '')
       END AS registro
FROM (SELECT COUNT(*) AS contardeficha, COALESCE(regnum, '') AS regnum, MIN(registro) AS proprio
      FROM obreiros GROUP BY COALESCE(regnum, '')) t;
