#pragma once
#include "platform/ui/screen.h"
#include <QVariant>

class QLabel;
class QPushButton;
class QTableView;

namespace orv {

class PagedQuery;

// The ministers' history: a name search, the chosen minister's photo, and his sheets.
class FrmHistoricoPastor : public Screen {
    Q_OBJECT
public:
    FrmHistoricoPastor();
    void pesquisar();    // cmdok, Enter
    void novaPesquisa(); // cmdnovo
    void escolher(int row);
    // The chosen minister's photo from a picture file ("Inserir Foto").
    void AbreFoto();
    void imprimirFicha();          // cmdimprimir
    void imprimirFichaCandidato(); // Command2

    QLabel* OLE1;
    QPushButton* Command1;
    QPushButton* cmdok;
    QLabel* txtregistro;
    QLabel* txtficha;
    QLabel* txtnome;
    QLabel* txtobs;
    QLineEdit* txtlocaliza;
    QPushButton* cmdnovo;
    QPushButton* cmdimprimir;
    QPushButton* Command2;
    QTableView* DBGrid1;
    PagedQuery* consulta;

protected:
    void load() override;

private:
    void imprimir(const QString& arquivo);
    QByteArray fotoAgora(); // the chosen minister's stored photo
    QVariant m_obreiro;     // rowid of the chosen minister
    QString m_sistema;      // its record number, which its sheets are printed by
    QByteArray m_foto;      // its photo as the box shows it
};

} // namespace orv
