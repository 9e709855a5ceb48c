-- On the data server alone. A count of the payables by kind or of the members by the user who saved them
-- folds each row's text before it compares it (a microsecond or two a row, seconds at a large headquarters):
-- these indexes hold the folded text beside the text, and the count reads the folded text from them.
DROP INDEX pagar_tipo;
DROP INDEX membros_usuario;
CREATE INDEX pagar_tipo_dobrado ON pagar (fold(Tipo), Tipo);
CREATE INDEX membros_usuario_dobrado ON membros (fold(usuario), usuario);
