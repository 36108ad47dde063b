/*
 * Asks one source after another for the lock keys: in an X11 build first the X server, over the
 * connection Qt already holds, then the LED folders of sysfs. A source without an answer returns
 * nothing, which hands the question on to the next. No state is kept between calls.
 */
#include "app/LockKeyState.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#ifdef QUARNELSTONE_HAVE_X11
#include <X11/XKBlib.h>
#endif

namespace {

#ifdef QUARNELSTONE_HAVE_X11
std::optional<LockKeys> ReadFromX11() {
    // Null without an application object or under another platform plugin, such as Wayland's.
    auto* pX11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* pDisplay = pX11 ? pX11->display() : nullptr;
    if (!pDisplay)
        return std::nullopt;
    // Ask by indicator name: the bit of each light differs between keyboard maps.
    auto isOn = [pDisplay](const char* pszName) {
        Bool bState = False;
        const Atom atom = XInternAtom(pDisplay, pszName, False);
        // The call fails when the keyboard map has no indicator of that name; the light then
        // counts as off.
        return XkbGetNamedIndicator(pDisplay, atom, nullptr, &bState, nullptr, nullptr) && bState;
    };
    return LockKeys{isOn("Caps Lock"), isOn("Num Lock"), isOn("Scroll Lock")};
}
#endif

std::optional<LockKeys> ReadFromLeds() {
    const QDir leds(QStringLiteral("/sys/class/leds"));
    const QStringList names = leds.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (names.isEmpty())
        return std::nullopt;
    LockKeys keys;
    bool bAny = false;
    for (const QString& name : names) {
        // The part before "::" varies by keyboard, as in "input3::capslock", so only the end is
        // compared.
        bool* pTarget = name.endsWith(QLatin1String("::capslock"))     ? &keys.bCaps
                        : name.endsWith(QLatin1String("::numlock"))    ? &keys.bNum
                        : name.endsWith(QLatin1String("::scrolllock")) ? &keys.bScroll
                                                                       : nullptr;
        if (!pTarget)
            continue;
        QFile brightness(leds.filePath(name + QLatin1String("/brightness")));
        if (!brightness.open(QIODevice::ReadOnly))
            continue;
        bAny = true;
        // Several keyboards: a lock counts as on when any of them shows it.
        *pTarget = *pTarget || brightness.read(16).trimmed().toInt() > 0;
    }
    // Lights that are readable but dark are an answer too: three times false, not nothing.
    return bAny ? std::optional<LockKeys>(keys) : std::nullopt;
}

} // namespace

std::optional<LockKeys> ReadLockKeys() {
#ifdef QUARNELSTONE_HAVE_X11
    if (auto keys = ReadFromX11())
        return keys;
#endif
    return ReadFromLeds();
}
