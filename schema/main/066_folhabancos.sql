-- The payroll cards as the bank grids and listings read them: one row per card, amounts as
-- numbers, and one view per bank of the cards whose bank is that bank's name (case and accents
-- ignored).
CREATE VIEW folhabancos AS
SELECT CODFOLHANUM AS CODID,
       OBREIRO AS cod,
       CODFOLHA AS codtxt,
       nome AS NOME,
       folha AS FUNCAO,
       COALESCE(ptbr_num(SUBSIDIO), 0) AS VALORREAL,
       COALESCE(ptbr_num(CONDUCAO), 0) AS EXTRAS,
       COALESCE(ptbr_num(SUBSIDIO), 0) + COALESCE(ptbr_num(CONDUCAO), 0) AS BRUTO,
       COALESCE(ptbr_num(Adiantamento), 0) AS ADIANTAMENTO,
       COALESCE(ptbr_num(VALE), 0) AS VALE_TRANSPORTE,
       0.0 AS INSS,
       COALESCE(ptbr_num(VALE), 0) + COALESCE(ptbr_num(DIZIMO), 0) + COALESCE(ptbr_num(Adiantamento), 0)
           AS TOTALDESCONTOS,
       COALESCE(ptbr_num(Total), 0) AS LIQUIDO,
       banco AS BANCO,
       AGENCIA,
       conta AS "C/CeC/P",
       ptbr_num(contacontabil) AS CONTACONTABILORDEM,
       contacontabil AS CONTACONTABIL,
       contacontabildesc AS DESCRICAO,
       CODFOLHA2,
       conta AS contacorrente
FROM folha;
-- The general listing reads them bank by bank and name by name; each bank's view by name.
CREATE INDEX folha_banco_nome ON folha (banco, nome);
CREATE VIEW folhaBRADESCOCHEQUE AS SELECT * FROM folhabancos WHERE BANCO = 'BRADESCO';
CREATE VIEW FOLHAHSBC AS SELECT * FROM folhabancos WHERE BANCO = 'HSBC';
CREATE VIEW FOLHANOSSACAIXA AS SELECT * FROM folhabancos WHERE BANCO = 'NOSSA CAIXA';
CREATE VIEW FOLHACAIXA AS SELECT * FROM folhabancos WHERE BANCO = 'CAIXA ECONOMICA FEDERAL';
CREATE VIEW FOLHABANESPA AS SELECT * FROM folhabancos WHERE BANCO = 'BANESPA';
CREATE VIEW FOLHABRASIL AS SELECT * FROM folhabancos WHERE BANCO = 'BANCO DO BRASIL';
CREATE VIEW FOLHAUNIBANCO AS SELECT * FROM folhabancos WHERE BANCO = 'UNIBANCO';
CREATE VIEW FOLHAITAU AS SELECT * FROM folhabancos WHERE BANCO = 'ITAU';

-- The payroll receipts: each card with the payroll's reference month written out.
CREATE VIEW folharecibos AS
SELECT f.*, (SELECT MAX(r.referente) FROM folharef r) AS mesreferencia, '' AS assinatura
FROM folha f;
CREATE VIEW folharecibosBRADESCO AS SELECT * FROM folharecibos WHERE banco = 'BRADESCO';
