-- On the data server alone. The member reports read every member in their order from these indexes
-- alone: beside the folded keys of the order each holds the fields its report prints, so that the
-- last page of a report of every member reads no member's row and folds no name again (the server
-- takes the keys from the index). They replace the indexes of the orders alone the program made
-- before. Kept with the reports' columns (reports/Relmembros*.rep): a report that prints another
-- field is read from its index and the members' rows, as before.
DROP INDEX IF EXISTS membros_relatorio_congregacao;
DROP INDEX IF EXISTS membros_relatorio_departamento;
DROP INDEX IF EXISTS membros_relatorio_geral;
CREATE INDEX membros_relatorio_congregacao ON membros (sort_key(IGREJA), sort_key(nome), rowid)
    INCLUDE (Sistema, nome, endereco, n, bairro, fone, nascido, IGREJA);
CREATE INDEX membros_relatorio_departamento ON membros (sort_key(coddepto), sort_key(nome), rowid)
    INCLUDE (Sistema, nome, IGREJA, endereco, fone, nascido, coddepto);
CREATE INDEX membros_relatorio_geral ON membros (sort_key(nome), rowid)
    INCLUDE (Sistema, nome, IGREJA, endereco, fone, nascido);
