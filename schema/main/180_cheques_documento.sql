-- The issued cheques' report names the document each cheque pays: "Recibo 17", "Vale 1" (a voucher's cheque
-- is recorded with "VALE" before its number) or "Folha" (the payroll's).
DROP VIEW relcheques;
CREATE VIEW relcheques AS
SELECT rowid AS linha, NCHEQUE, numero, VENCIMENTO, NOMECHEQUE, Valor,
       ptbr_num(CASE WHEN SUBSTR(Valor, 1, 1) = '(' AND SUBSTR(Valor, LENGTH(Valor), 1) = ')'
                     THEN SUBSTR(Valor, 2, LENGTH(Valor) - 2) ELSE Valor END) AS valornum,
       Extenso, recibo,
       CASE WHEN recibo IS NULL OR TRIM(recibo) IN ('', '.') THEN ''
            WHEN UPPER(recibo) = 'FOLHA' THEN 'Folha'
            WHEN UPPER(SUBSTR(recibo, 1, 5)) = 'VALE ' THEN 'Vale ' || TRIM(SUBSTR(recibo, 6))
            ELSE 'Recibo ' || recibo END AS documento,
       usuario
FROM CHEQUE;
