-- The credential reports of the ministers and women ministers: only those still serving, so the
-- inactive, retired and deceased (status codes 2, 3 and 4) are left out.
CREATE VIEW carteiraobreiros AS
SELECT Sistema, Ficha, nome, registro, IGREJA, rg, cic, nascimento, filiacao, filiacaomae, aprovado,
       dataadmissao, validade, rumel, torvesan
FROM obreiros
WHERE COALESCE(NUMSTATUS, '') NOT IN ('2', '3', '4');

CREATE VIEW carteiraobreiras AS
SELECT Sistema, Ficha, nome, registro, IGREJA, rg, cic, nascimento, filiacao, filiacaomae, aprovado,
       dataadmissao, validade, rumel, torvesan
FROM obreiras
WHERE COALESCE(NUMSTATUS, '') NOT IN ('2', '3', '4');
