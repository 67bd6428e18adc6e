// Fonts: family resolution with the substitution hook and the symbol-font
// guard, and the cache of resolved faces.
#include "platform/imaging.h"
#include "platform/imaging_font_face.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <mutex>
#include <unordered_map>

namespace sw {

namespace {

// Caps each face's text caches, the advance map and the ink map alike. A full map is emptied whole
// before the next insert, so the 4096th new string leaves it holding one entry.
constexpr int kMaxCachedAdvances = 4096;

// Every field is read and written only under mutex. faces is keyed by the requested family plus
// style, so changing the resolver or clearing the cache empties it and bumps generation.
// FontGeneration reports that counter, so holders of an earlier value can notice the change.
struct FontRegistry {
    std::mutex mutex;
    FontFamilyResolver resolver;
    std::unordered_map<QString, std::shared_ptr<const FontFace>> faces;
    std::uint64_t generation = 0;
};

FontRegistry& Registry()
{
    // Built once on first use, so every caller shares the one registry.
    static FontRegistry registry;
    return registry;
}

// fontconfig happily answers an unknown family with a symbol font (Impact came
// back as a Dingbats face), which would print a menu in pictograms. A symbol
// face is only accepted when it was asked for by its own name.
bool IsUnwantedSymbolFace(const QString& requested, const QString& resolved)
{
    // A face counts as a symbol face when it lists the Symbol writing system or lacks Latin.
    const auto systems = QFontDatabase::writingSystems(resolved);
    const bool symbol = systems.contains(QFontDatabase::Symbol) || !systems.contains(QFontDatabase::Latin);
    return symbol && resolved.compare(requested, Qt::CaseInsensitive) != 0;
}

// Caller must hold reg.mutex. An empty resolver answer falls back to the requested name; an empty
// name, a failed match or a stray symbol face all fall back to the generic sans-serif family.
QString ResolveLocked(FontRegistry& reg, const QString& requested)
{
    QString name = reg.resolver ? reg.resolver(requested) : requested;
    if (name.isEmpty()) name = requested;
    if (name.isEmpty()) return GenericSansSerifFamily();
    // QFontInfo reports the family the system actually matched, which may differ from the one
    // asked for.
    QFont probe(name);
    const QString resolved = QFontInfo(probe).family();
    if (resolved.isEmpty() || IsUnwantedSymbolFace(name, resolved)) return GenericSansSerifFamily();
    return resolved;
}

} // namespace

double FontFace::advance(const QString& text) const
{
    if (text.isEmpty()) return 0.0;
    auto it = advances_.constFind(text);
    if (it != advances_.constEnd()) return it.value();
    if (advances_.size() >= kMaxCachedAdvances) advances_.clear();
    const double value = metrics.horizontalAdvance(text);
    advances_.insert(text, value);
    return value;
}

QRectF FontFace::ink(const QString& text) const
{
    if (text.isEmpty()) return QRectF();
    auto it = inks_.constFind(text);
    if (it != inks_.constEnd()) return it.value();
    if (inks_.size() >= kMaxCachedAdvances) inks_.clear();
    const QRectF value = metrics.tightBoundingRect(text);
    inks_.insert(text, value);
    return value;
}

QString GenericSansSerifFamily()
{
    // Computed once: the preferred family when it is installed, else whatever the system matches
    // for a sans-serif style hint.
    static const QString family = [] {
        const QString preferred = QStringLiteral("DejaVu Sans");
        if (QFontDatabase::hasFamily(preferred)) return preferred;
        QFont sans;
        sans.setStyleHint(QFont::SansSerif);
        sans.setFamily(QStringLiteral("sans-serif"));
        return QFontInfo(sans).family();
    }();
    return family;
}

void SetFontFamilyResolver(FontFamilyResolver resolver)
{
    auto& reg = Registry();
    std::lock_guard lock(reg.mutex);
    reg.resolver = std::move(resolver);
    // Cached faces were resolved through the old resolver, so they are dropped.
    reg.faces.clear();
    ++reg.generation;
}

std::uint64_t FontGeneration()
{
    auto& reg = Registry();
    std::lock_guard lock(reg.mutex);
    return reg.generation;
}

QString ResolveFontFamily(const QString& requested)
{
    auto& reg = Registry();
    std::lock_guard lock(reg.mutex);
    return ResolveLocked(reg, requested);
}

void ClearFontCache()
{
    auto& reg = Registry();
    std::lock_guard lock(reg.mutex);
    reg.faces.clear();
    ++reg.generation;
}

// Looks up a shared face by requested family and masked style, and resolves the family only on a
// miss.
Font::Font(const QString& family, float emSizePoints, int style)
    : family_(family), size_(emSizePoints), style_(style & FontStyleBoldItalic)
{
    auto& reg = Registry();
    std::lock_guard lock(reg.mutex);
    // The separator keeps a family name that ends in digits from running into the style number.
    const QString key = family + QChar(0x1f) + QString::number(style_);
    auto it = reg.faces.find(key);
    if (it != reg.faces.end()) {
        face_ = it->second;
        return;
    }
    const QString resolved = ResolveLocked(reg, family);
    QFont q(resolved);
    // The face is built at the fixed reference pixel size rather than at emSizePoints, so fonts of
    // every size share one face.
    q.setPixelSize(int(kReferencePixelSize));
    q.setHintingPreference(QFont::PreferNoHinting);
    // GDI+ lays text out without kerning; kerning would move every price.
    q.setKerning(false);
    q.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    q.setBold((style_ & FontStyleBold) != 0);
    q.setItalic((style_ & FontStyleItalic) != 0);
    auto face = std::make_shared<FontFace>(q);
    face->family = resolved;
    face_ = face;
    reg.faces.emplace(key, face_);
}

QString Font::ResolvedFamily() const { return face_->family; }

} // namespace sw
