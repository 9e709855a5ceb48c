-- The payables and receivables rows with their rowid as a field, so that a report can select
-- exactly the row a screen shows (the cheque of the payable loaded).
CREATE VIEW pagarcheque AS
SELECT rowid AS linha, vencimento, descricao, credor, valor, banco, chequen, dtcheque, text2, portador, valor2,
       dia, mes, ano, forma
FROM pagar;
