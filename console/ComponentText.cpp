/*
 * Turns a QObject's published Bool, int and qint64 properties into a block of CR LF lines ("object
 * Class", "  Name = Value", "end") and reads such a block back into a new object. Reading runs a
 * small Lexer over the text and finds the class in a process-wide registry keyed by the lowercased
 * class name. It then builds the object with the registered factory and writes each property
 * through its QMetaProperty in text order. RegisterClass must have run for a class before
 * TextToComponent can name it. Two helpers fold the block to one line with ';' and back.
 */
#include "console/ComponentText.h"

#include <QMetaProperty>

#include <limits>
#include <map>
#include <optional>

namespace console {
namespace {

// Every line the writer emits ends in this two-character sequence, and the ini helpers fold
// exactly this sequence, so a lone LF is left as it is.
const QString LineEnd = QStringLiteral("\r\n");

// Registry entry: the meta-object, used for property lookup and the inherits check, and the
// factory that builds a fresh instance.
struct RegisteredClass {
    const QMetaObject* cls = nullptr;
    ComponentFactory make;
};

// Class names are matched without regard to case, as the stored form always was.
std::map<QString, RegisteredClass>& registry()
{
    // A function-local static, so the map exists before the first RegisterClass call whatever the
    // order of static initialisation; keys are lowercased class names.
    static std::map<QString, RegisteredClass> classes;
    return classes;
}

// The published properties are those a class declares beyond QObject's own.
int firstPublished()
{
    // Base-class properties are numbered first, so QObject's count is the index of the first one a
    // subclass adds; objectName is therefore never written or accepted as a property.
    return QObject::staticMetaObject.propertyCount();
}

// Tokens of the text form; line breaks are blanks like any other.
struct Token {
    // Symbol: a letter or '_' followed by letters, digits, '_' or '.'; Integer: a digit or '$', or
    // '-' before one, then digits and hex letters; Char: '=' or ':'; Other: any other single
    // character; End: past the last character.
    enum Kind { End, Symbol, Integer, Char, Other } kind = End;
    QString text;
};

class Lexer {
public:
    // Keeps a reference to the text, so the string must outlive the lexer; pos_ only moves
    // forward.
    explicit Lexer(const QString& text)
        : text_(text)
    {
    }

    Token next()
    {
        // Skips spaces and control characters but stops at a NUL, which then comes back as an
        // Other token.
        while (pos_ < text_.size() && text_[pos_].unicode() != 0 && text_[pos_].unicode() <= u' ')
            ++pos_;
        if (pos_ >= text_.size())
            return {Token::End, {}};
        const qsizetype start = pos_;
        const QChar c = text_[pos_];
        if (isSymbolStart(c)) {
            while (pos_ < text_.size() && (isSymbolStart(text_[pos_]) || isDigit(text_[pos_]) || text_[pos_] == u'.'))
                ++pos_;
            return {Token::Symbol, text_.mid(start, pos_ - start)};
        }
        if (isDigit(c) || c == u'$' || (c == u'-' && pos_ + 1 < text_.size()
                                        && (isDigit(text_[pos_ + 1]) || text_[pos_ + 1] == u'$'))) {
            ++pos_;
            // Hex letters are accepted after decimal digits too, so "12ab" is one Integer token
            // that integerOf later rejects.
            while (pos_ < text_.size() && (isDigit(text_[pos_]) || isHexLetter(text_[pos_])))
                ++pos_;
            return {Token::Integer, text_.mid(start, pos_ - start)};
        }
        ++pos_;
        return {c == u'=' || c == u':' ? Token::Char : Token::Other, QString(c)};
    }

private:
    static bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
    static bool isHexLetter(QChar c) { return (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }
    static bool isSymbolStart(QChar c)
    {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
    }

    const QString& text_;
    qsizetype pos_ = 0;
};

bool isWord(const Token& token, QLatin1StringView word)
{
    // Case-insensitive, so "END", "End" and "end" all close an object.
    return token.kind == Token::Symbol && token.text.compare(word, Qt::CaseInsensitive) == 0;
}

// A decimal integer with an optional "-", or "$" and up to 16 hex digits.
std::optional<qint64> integerOf(const QString& text)
{
    bool ok = false;
    const bool negative = text.startsWith(u'-');
    const QString digits = negative ? text.mid(1) : text;
    if (digits.startsWith(u'$')) {
        const QString hex = digits.mid(1);
        // A bare "$" and more than 16 hex digits are refused before conversion, since 16 digits
        // fill 64 bits.
        if (hex.isEmpty() || hex.size() > 16)
            return std::nullopt;
        const quint64 value = hex.toULongLong(&ok, 16);
        if (!ok)
            return std::nullopt;
        const auto pattern = static_cast<qint64>(value);
        // Example: "-$10" gives 16 and returns 0 - 16 = -16; "$FFFFFFFFFFFFFFFF" gives the
        // unsigned maximum, which the cast turns into -1.
        return negative ? static_cast<qint64>(0 - value) : pattern;
    }
    // The decimal path parses the whole text, sign included, so a value beyond qint64 fails in
    // toLongLong.
    const qint64 value = text.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<QMetaProperty> propertyNamed(const QMetaObject& cls, const QString& name)
{
    // Searched on the registered class's meta-object, case-insensitively; the first match in
    // declaration order wins.
    for (int i = firstPublished(); i < cls.propertyCount(); ++i) {
        const QMetaProperty property = cls.property(i);
        if (name.compare(QLatin1StringView(property.name()), Qt::CaseInsensitive) == 0)
            return property;
    }
    return std::nullopt;
}

// The value a property takes from its token, or an invalid variant when it does not fit.
QVariant valueFor(const QMetaProperty& property, const Token& token)
{
    // Only Bool, Int and LongLong properties can be read; any other type yields an invalid
    // variant, which the caller reports as an invalid value.
    switch (property.metaType().id()) {
    case QMetaType::Bool:
        if (isWord(token, QLatin1StringView("True")))
            return true;
        if (isWord(token, QLatin1StringView("False")))
            return false;
        return {};
    case QMetaType::Int:
        if (token.kind == Token::Integer) {
            const auto value = integerOf(token.text);
            // Range-checked after the 64-bit parse: "$FFFFFFFF" (4294967295) is refused for an
            // int, while "-$1" gives -1.
            if (value && *value >= std::numeric_limits<int>::min() && *value <= std::numeric_limits<int>::max())
                return static_cast<int>(*value);
        }
        return {};
    case QMetaType::LongLong:
        if (token.kind == Token::Integer) {
            if (const auto value = integerOf(token.text))
                return *value;
        }
        return {};
    default:
        return {};
    }
}

// Whether component stores property in its present state. A class may store a
// property only in some states, as the class library's "stored" specifier
// allowed: Q_CLASSINFO("stored <property>", "<method>") names an invokable
// method without arguments that tells.
bool storedNow(const QObject& component, const QMetaProperty& property)
{
    const QMetaObject& cls = *component.metaObject();
    const int info = cls.indexOfClassInfo(QByteArray("stored ").append(property.name()).constData());
    // With no "stored <name>" class info the property is always stored.
    if (info < 0)
        return true;
    // The info's value names the method; "()" is appended to form the signature indexOfMethod
    // looks up.
    const int index = cls.indexOfMethod(QByteArray(cls.classInfo(info).value()).append("()").constData());
    // Without the method the property counts as stored; if the invoke itself fails it counts as
    // not stored.
    bool stored = true;
    // The method only reads the object.
    return index < 0
           || (cls.method(index).invoke(const_cast<QObject*>(&component), Qt::DirectConnection,
                                        Q_RETURN_ARG(bool, stored))
               && stored);
}

ComponentReadResult failure(QString why)
{
    // Returning this from TextToComponent destroys any object already built.
    return {nullptr, std::move(why)};
}

} // namespace

void RegisterClass(const QMetaObject& cls, ComponentFactory make)
{
    // Keyed by the lowercased class name, so registering the same name again, in any case,
    // replaces the earlier entry.
    registry()[QString::fromLatin1(cls.className()).toLower()] = {&cls, std::move(make)};
}

QString ComponentToText(const QObject& component)
{
    const QMetaObject& cls = *component.metaObject();
    // Stored objects have no name, whatever objectName the program gave them.
    QString text = QStringLiteral("object ") + QLatin1StringView(cls.className()) + LineEnd;
    for (int i = firstPublished(); i < cls.propertyCount(); ++i) {
        const QMetaProperty property = cls.property(i);
        // Read-only properties are never read here: reading one may have effects.
        if (!property.isWritable() || !property.isStored() || !storedNow(component, property))
            continue;
        const QVariant value = property.read(&component);
        QString shown;
        switch (property.metaType().id()) {
        case QMetaType::Bool:
            shown = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
            break;
        case QMetaType::Int:
            shown = QString::number(value.toInt());
            break;
        case QMetaType::LongLong:
            // A qint64 of 0 is left out, so reading the text back keeps whatever value the factory
            // gave it.
            if (value.toLongLong() == 0)
                continue;
            shown = QString::number(value.toLongLong());
            break;
        default:
            // The generator objects publish Booleans and integers only.
            continue;
        }
        text += QStringLiteral("  ") + QLatin1StringView(property.name()) + QStringLiteral(" = ") + shown + LineEnd;
    }
    text += QStringLiteral("end") + LineEnd;
    return text;
}

// The grammar is "object", an optional Name and ":", the class, then Name "=" Value pairs until
// "end", then nothing else; each failure returns at once with a message.
ComponentReadResult TextToComponent(const QString& text, const QMetaObject* expected)
{
    Lexer lexer(text);
    if (!isWord(lexer.next(), QLatin1StringView("object")))
        return failure(QStringLiteral("the text does not begin with \"object\""));
    Token token = lexer.next();
    if (token.kind != Token::Symbol)
        return failure(QStringLiteral("no class name after \"object\""));
    QString name;
    Token className = token;
    token = lexer.next();
    // A ':' after the first symbol makes that symbol the object name: "object Main: TProdSN" sets
    // objectName to "Main".
    if (token.kind == Token::Char && token.text == u':') {
        name = className.text;
        className = lexer.next();
        if (className.kind != Token::Symbol)
            return failure(QStringLiteral("no class name after \"%1:\"").arg(name));
        token = lexer.next();
    }

    const auto found = registry().find(className.text.toLower());
    if (found == registry().end())
        return failure(QStringLiteral("class %1 is not registered").arg(className.text));
    const QMetaObject& cls = *found->second.cls;
    // The class must be expected itself or derive from it; a null expected accepts any registered
    // class.
    if (expected && !cls.inherits(expected))
        return failure(QStringLiteral("class %1 is not a %2").arg(className.text, QLatin1StringView(expected->className())));
    std::unique_ptr<QObject> component = found->second.make();
    if (!component)
        return failure(QStringLiteral("class %1 could not be made").arg(className.text));
    // Without a "Name:" prefix this sets an empty objectName, replacing any name the factory gave.
    component->setObjectName(name);

    for (;; token = lexer.next()) {
        if (isWord(token, QLatin1StringView("end")))
            break;
        if (token.kind != Token::Symbol)
            return failure(token.kind == Token::End ? QStringLiteral("the text ends before \"end\"")
                                                    : QStringLiteral("unexpected \"%1\"").arg(token.text));
        // Each property is written as soon as its value is read, so one named twice keeps its last
        // value.
        const auto property = propertyNamed(cls, token.text);
        if (!property)
            return failure(QStringLiteral("%1 has no property %2").arg(className.text, token.text));
        if (!property->isWritable())
            return failure(QStringLiteral("property %1 is read-only").arg(token.text));
        const Token equals = lexer.next();
        if (equals.kind != Token::Char || equals.text != u'=')
            return failure(QStringLiteral("no \"=\" after %1").arg(token.text));
        const Token value = lexer.next();
        const QVariant converted = valueFor(*property, value);
        // A value of the wrong kind and a write that Qt reports as failed give the same error.
        if (!converted.isValid() || !property->write(component.get(), converted))
            return failure(QStringLiteral("invalid value \"%1\" for %2").arg(value.text, token.text));
    }
    // Only blanks may follow "end"; anything else rejects the text although the object is
    // complete.
    if (lexer.next().kind != Token::End)
        return failure(QStringLiteral("text after \"end\""));
    return {std::move(component), {}};
}

QString ComponentTextToIniValue(const QString& text)
{
    // Copied first because QString::replace works in place.
    QString value = text;
    return value.replace(LineEnd, QStringLiteral(";"));
}

QString IniValueToComponentText(const QString& value)
{
    QString text = value;
    // Every ';' becomes CR LF; text from ComponentToText holds none of its own, so the pair
    // restore it exactly.
    return text.replace(u';', LineEnd);
}

} // namespace console
