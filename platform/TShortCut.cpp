#include "platform/TShortCut.h"

#include "platform/Keyboard.h"

namespace {

QString fixedName(quint16 key)
{
    switch (key) {
    case 0x08: return QStringLiteral("BkSp");
    case 0x09: return QStringLiteral("Tab");
    case 0x0D: return QStringLiteral("Enter");
    case 0x1B: return QStringLiteral("Esc");
    case 0x20: return QStringLiteral("Space");
    case 0x21: return QStringLiteral("PgUp");
    case 0x22: return QStringLiteral("PgDn");
    case 0x23: return QStringLiteral("End");
    case 0x24: return QStringLiteral("Home");
    case 0x25: return QStringLiteral("Left");
    case 0x26: return QStringLiteral("Up");
    case 0x27: return QStringLiteral("Right");
    case 0x28: return QStringLiteral("Down");
    case 0x2D: return QStringLiteral("Ins");
    case 0x2E: return QStringLiteral("Del");
    }
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return QString(QChar(key));
    if (key >= 0x70 && key <= 0x87)
        return QStringLiteral("F%1").arg(key - 0x6F);
    return {};
}

bool isLayoutKey(quint16 key)
{
    return (key >= 0xBA && key <= 0xC0) || (key >= 0xDB && key <= 0xDF) || key == 0xE2;
}

} // namespace

QString ShortCutKeyName(quint16 key)
{
    QString name = fixedName(key);
    if (name.isEmpty() && isLayoutKey(key))
        name = Keyboard::LayoutKeyName(key);
    return name;
}

TShortCut TextToShortCut(const QString &text)
{
    static const struct { QStringView prefix; TShortCut bit; } prefixes[] = {
        {u"Shift+", scShift}, {u"Ctrl+", scCtrl}, {u"^", scCtrl}, {u"Alt+", scAlt}};

    QStringView rest(text);
    TShortCut modifiers = 0;
    for (bool found = true; found;) {
        found = false;
        for (const auto &p : prefixes) {
            if (rest.startsWith(p.prefix, Qt::CaseInsensitive)) {
                modifiers |= p.bit;
                rest = rest.mid(p.prefix.size());
                found = true;
            }
        }
    }
    if (rest.isEmpty())
        return 0;
    for (quint16 key = 0x08; key <= 0xFF; ++key) {
        const QString name = ShortCutKeyName(key);
        if (!name.isEmpty() && rest.compare(name, Qt::CaseInsensitive) == 0)
            return TShortCut(key | modifiers);
    }
    return 0;
}

void ShortCutToKey(TShortCut shortCut, quint16 &key, TShiftState &shift)
{
    key = shortCut & 0x1FFF;
    shift = {};
    if (shortCut & scShift)
        shift |= ssShift;
    if (shortCut & scCtrl)
        shift |= ssCtrl;
    if (shortCut & scAlt)
        shift |= ssAlt;
}
