#pragma once
#include <QString>
#include <memory>
#include <vector>

class QFont;

namespace orv {

class PrintTarget;

// The legacy printer object as the screens use it: positions in twips from the corner of
// the printable area, the font of the next text, the text itself, pages and the end of the
// document. The job starts with the first text and ends with endDoc().
class Printer {
public:
    static Printer& current();
    static void install(Printer* p); // nullptr restores the system's printer

    virtual ~Printer() = default;

    void setFontName(const QString& name) { m_fontName = name; }
    const QString& fontName() const { return m_fontName; }
    void setFontSize(double points) { m_fontSize = points; }
    double fontSize() const { return m_fontSize; }
    void setFontBold(bool bold) { m_bold = bold; }
    bool fontBold() const { return m_bold; }
    void setCurrentX(double twips) { m_x = twips; }
    void setCurrentY(double twips) { m_y = twips; }
    double currentX() const { return m_x; }
    double currentY() const { return m_y; }

    // Size of a text in the current font, in twips.
    double textWidth(const QString& text) const;
    double textHeight() const;

    // Prints at the current position; then the position moves to the start of the next line.
    void print(const QString& text);
    void newPage();
    void endDoc();

protected:
    virtual void drawText(double x, double y, const QFont& font, const QString& text) = 0;
    virtual void startPage() = 0;
    virtual void finishDocument() = 0;

private:
    QString m_fontName = QStringLiteral("Arial");
    double m_fontSize = 10;
    bool m_bold = false;
    double m_x = 0;
    double m_y = 0;
};

// Draws on the default printer, or on a PDF in the output folder when printing goes to PDF
// (the user is told where).
class SystemPrinter : public Printer {
public:
    SystemPrinter();
    ~SystemPrinter() override;

protected:
    void drawText(double x, double y, const QFont& font, const QString& text) override;
    void startPage() override;
    void finishDocument() override;

private:
    void ensureJob();
    std::unique_ptr<PrintTarget> m_job;
};

// Test double: keeps every call with its position and font.
class RecordingPrinter : public Printer {
public:
    struct Call {
        enum Kind { Text, NewPage, EndDoc } kind;
        double x = 0, y = 0;
        QString fontName;
        double fontSize = 0;
        bool bold = false;
        QString text;
    };
    std::vector<Call> calls;
    QStringList texts() const;
    int documents() const;

protected:
    void drawText(double x, double y, const QFont& font, const QString& text) override;
    void startPage() override { calls.push_back({Call::NewPage}); }
    void finishDocument() override { calls.push_back({Call::EndDoc}); }
};

} // namespace orv
