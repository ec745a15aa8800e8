#pragma once
// The textual form of a component, with which the generator objects are stored in the
// settings file, and the registry of classes that text may name.
//
//   object TProdSN
//     IsSN = True
//     FixSNByteCount = 0
//   end
//
// Every line ends with CR LF. Objects are stored without a name; a name in the text
// ("object Name: TProdSN") is read into objectName. The writer walks the published
// (Q_PROPERTY) properties in declaration order; read-only ones are never written,
// 64-bit integers only when they are not 0, Booleans and 32-bit integers always,
// but for a property its class stores only in some states
// (Q_CLASSINFO("stored <property>", "<invokable method>")). The
// reader makes the object with its zeroing constructor and applies the properties
// through their setters in the order of the text, so a stored object continues where
// it stopped.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace console {

using ComponentFactory = std::function<std::unique_ptr<QObject>()>;

// Makes the class known to TextToComponent under its class name; make() builds an
// object with every field zero. Registering a name again replaces its factory.
void RegisterClass(const QMetaObject& cls, ComponentFactory make);
template <class T>
void RegisterClass()
{
    RegisterClass(T::staticMetaObject, [] { return std::make_unique<T>(); });
}

// The text form of component.
QString ComponentToText(const QObject& component);

struct ComponentReadResult {
    std::unique_ptr<QObject> component; // null when the text could not be read
    QString error;                      // why, when component is null
};

// Reads a component from its text form. Malformed text, an unregistered class, a
// class that is not expected (or derived from it, when given), an unknown or
// read-only property or a value that does not fit give an error, never an exception.
ComponentReadResult TextToComponent(const QString& text, const QMetaObject* expected = nullptr);

// The same for a component of class T; null with *error set when it cannot be read.
template <class T>
std::unique_ptr<T> TextToComponent(const QString& text, QString* error = nullptr)
{
    auto result = TextToComponent(text, &T::staticMetaObject);
    if (error)
        *error = result.error;
    return std::unique_ptr<T>(static_cast<T*>(result.component.release()));
}

// The settings file holds the text on one line, each CR LF replaced by ";".
QString ComponentTextToIniValue(const QString& text);
QString IniValueToComponentText(const QString& value);

} // namespace console
