-- The subsidy accounts one row per account and year, with that year's balance: the general report
-- lists them year by year, each name whole beside the year's four amounts.
CREATE VIEW subsidio_anos AS
SELECT Sistema AS sistema, Ficha AS ficha, nome AS nome, IGREJA AS igreja, Funcao AS funcao, registro AS registro,
       2006 AS ano, CA2006 AS ca, c2006 AS c, d2006 AS d, cs2006 AS cs,
       COALESCE(ptbr_num(CA2006), 0) - COALESCE(ptbr_num(d2006), 0) + COALESCE(ptbr_num(cs2006), 0) AS s
FROM subsidio
UNION ALL
SELECT Sistema, Ficha, nome, IGREJA, Funcao, registro,
       2007, CA2007, c2007, d2007, cs2007,
       COALESCE(ptbr_num(CA2007), 0) - COALESCE(ptbr_num(d2007), 0) + COALESCE(ptbr_num(cs2007), 0)
FROM subsidio
UNION ALL
SELECT Sistema, Ficha, nome, IGREJA, Funcao, registro,
       2008, CA2008, c2008, d2008, cs2008,
       COALESCE(ptbr_num(CA2008), 0) - COALESCE(ptbr_num(d2008), 0) + COALESCE(ptbr_num(cs2008), 0)
FROM subsidio;
