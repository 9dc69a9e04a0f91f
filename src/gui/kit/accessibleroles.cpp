// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/kit/accessibleroles.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace pq {

namespace {

// Property names shared by the factory and the widgets: the role picks the interface and the value
// holds the gauge's percent.
constexpr const char* RoleProperty = "payquellAccessibleRole";
constexpr const char* ValueProperty = "payquellProgressValue";

// Reads its value from the widget's property, so setProgressValue only sets that property and
// raises an event.
class ProgressBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ProgressBarAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::ProgressBar) {}

    // Hands out the value interface this class also is; any other kind is the widget's.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(widget()->property(ValueProperty).toInt()) + QLatin1Char('%');
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return widget()->property(ValueProperty).toInt(); }
    void setCurrentValue(const QVariant&) override {} // shown by the program, not set by the user
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }
};

class StatusLineAccessible : public QAccessibleWidget {
public:
    explicit StatusLineAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override
    {
        // The name is the label's current text, so each announced message becomes the name.
        if (t == QAccessible::Name)
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

class SettingBoxAccessible : public QAccessibleWidget {
public:
    explicit SettingBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}
    QString text(QAccessible::Text t) const override
    {
        const auto* box = static_cast<const QComboBox*>(widget());
        // The name joins what the box sets with its item, as "Month: May"; a box without an
        // accessible name reads as its item alone.
        if (t == QAccessible::Name) {
            const QString setting = box->accessibleName();
            return setting.isEmpty() ? box->currentText()
                                     : setting + QStringLiteral(": ") + box->currentText();
        }
        if (t == QAccessible::Value)
            return box->currentText();
        return QAccessibleWidget::text(t);
    }
};

// Qt asks the factory for each object needing an interface; returning null leaves the object to
// Qt's own interfaces.
QAccessibleInterface* rolesFactory(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QString role = object->property(RoleProperty).toString();
    if (role == QLatin1String("progress"))
        return new ProgressBarAccessible(static_cast<QWidget*>(object));
    if (role == QLatin1String("status"))
        return new StatusLineAccessible(static_cast<QWidget*>(object));
    // The setting role takes effect only on a combo box; on any other widget the factory returns
    // null.
    if (role == QLatin1String("setting"))
        if (auto* box = qobject_cast<QComboBox*>(object))
            return new SettingBoxAccessible(box);
    return nullptr;
}

void installFactory()
{
    // The static's initializer runs once, so the factory is installed a single time however many
    // widgets get roles.
    static const bool installed = [] {
        QAccessible::installFactory(rolesFactory);
        return true;
    }();
    (void)installed;
}

// Gives the widget its role: an interface a screen reader may already have asked for (the
// form's setup names its controls) is let go, so the next question meets the role.
void setRole(QWidget* widget, const QString& role)
{
    installFactory();
    widget->setProperty(RoleProperty, role);
    // An interface made before the role was given (Qt keeps one per widget) is let go.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
    // An interface of ours is already the right one and is kept; only another kind is deleted.
    const bool ours = dynamic_cast<ProgressBarAccessible*>(made) ||
                      dynamic_cast<StatusLineAccessible*>(made) || dynamic_cast<SettingBoxAccessible*>(made);
    if (made && !ours)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

void makeProgressBar(QWidget* frame)
{
    // The value is set before the role, so the first interface made reads 0.
    frame->setProperty(ValueProperty, 0);
    setRole(frame, QStringLiteral("progress"));
}

void setProgressValue(QWidget* frame, int percent)
{
    // Out-of-range values are clamped, as 130 to 100; an unchanged value returns without telling
    // readers.
    const int value = std::clamp(percent, 0, 100);
    if (frame->property(ValueProperty).toInt() == value)
        return;
    frame->setProperty(ValueProperty, value);
    // Events are sent only while an accessibility client is active.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(frame, value);
        QAccessible::updateAccessibility(&event);
    }
}

void nameBySetting(QComboBox* box)
{
    setRole(box, QStringLiteral("setting"));
    // The name includes the current item, so each change of item is told as a name change; the box
    // is the context, so the connection ends with it.
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [box] {
        if (QAccessible::isActive()) {
            QAccessibleEvent event(box, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
    });
}

void makeStatusLine(QLabel* label)
{
    setRole(label, QStringLiteral("status"));
    label->setTextFormat(Qt::PlainText);
    // A zero-size geometry keeps the label from being drawn while it stays shown.
    label->setGeometry(0, 0, 0, 0);
}

void announce(QLabel* label, const QString& message)
{
    // Hidden and shown again, so that a reader presents the same message twice as well.
    label->hide();
    // The text and the name are set while hidden, so the show that follows carries the new
    // message.
    label->setText(message);
    label->setAccessibleName(message);
    label->show();
}

} // namespace pq
