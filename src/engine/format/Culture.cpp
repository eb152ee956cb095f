#include "engine/format/Culture.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <memory>

namespace engine
{

namespace
{

const std::array<std::string, 12> kEnglishMonths = {"January",   "February", "March",    "April",
                                                    "May",       "June",     "July",     "August",
                                                    "September", "October",  "November", "December"};
const std::array<std::string, 12> kEnglishMonthsShort = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const std::array<std::string, 7> kEnglishDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};
const std::array<std::string, 7> kEnglishDaysShort = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Numbered months as the East Asian cultures write them ("1月", "1월").
std::array<std::string, 12> NumberedMonths(const std::string& suffix)
{
    std::array<std::string, 12> months;
    for (int i = 0; i < 12; ++i)
        months[static_cast<std::size_t>(i)] = std::to_string(i + 1) + suffix;
    return months;
}

NumberFormatInfo Numbers(std::string decimalSeparator, std::string groupSeparator, int percentPositive,
                         int percentNegative)
{
    NumberFormatInfo n;
    n.decimalSeparator = std::move(decimalSeparator);
    n.groupSeparator = std::move(groupSeparator);
    n.percentPositivePattern = percentPositive;
    n.percentNegativePattern = percentNegative;
    return n;
}

std::unique_ptr<Culture> MakeInvariant()
{
    DateTimeFormatInfo d;
    d.monthNames = kEnglishMonths;
    d.abbreviatedMonthNames = kEnglishMonthsShort;
    d.dayNames = kEnglishDays;
    d.abbreviatedDayNames = kEnglishDaysShort;
    d.shortDatePattern = "MM/dd/yyyy";
    d.longDatePattern = "dddd, dd MMMM yyyy";
    d.shortTimePattern = "HH:mm";
    d.longTimePattern = "HH:mm:ss";
    d.monthDayPattern = "MMMM dd";
    d.yearMonthPattern = "yyyy MMMM";
    return std::make_unique<Culture>("", Numbers(".", ",", 0, 0), d);
}

std::unique_ptr<Culture> MakeEnUs()
{
    DateTimeFormatInfo d;
    d.monthNames = kEnglishMonths;
    d.abbreviatedMonthNames = kEnglishMonthsShort;
    d.dayNames = kEnglishDays;
    d.abbreviatedDayNames = kEnglishDaysShort;
    d.shortDatePattern = "M/d/yyyy";
    d.longDatePattern = "dddd, MMMM d, yyyy";
    d.shortTimePattern = "h:mm tt";
    d.longTimePattern = "h:mm:ss tt";
    d.monthDayPattern = "MMMM d";
    d.yearMonthPattern = "MMMM yyyy";
    return std::make_unique<Culture>("en-US", Numbers(".", ",", 1, 1), d);
}

std::unique_ptr<Culture> MakeJa()
{
    DateTimeFormatInfo d;
    d.monthNames = NumberedMonths("月");
    d.abbreviatedMonthNames = NumberedMonths("月");
    d.dayNames = {"日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日"};
    d.abbreviatedDayNames = {"日", "月", "火", "水", "木", "金", "土"};
    d.amDesignator = "午前";
    d.pmDesignator = "午後";
    d.shortDatePattern = "yyyy/MM/dd";
    d.longDatePattern = "yyyy'年'M'月'd'日'";
    d.shortTimePattern = "H:mm";
    d.longTimePattern = "H:mm:ss";
    d.monthDayPattern = "M'月'd'日'";
    d.yearMonthPattern = "yyyy'年'M'月'";
    return std::make_unique<Culture>("ja", Numbers(".", ",", 1, 1), d);
}

std::unique_ptr<Culture> MakeKo()
{
    DateTimeFormatInfo d;
    d.monthNames = NumberedMonths("월");
    d.abbreviatedMonthNames = NumberedMonths("월");
    d.dayNames = {"일요일", "월요일", "화요일", "수요일", "목요일", "금요일", "토요일"};
    d.abbreviatedDayNames = {"일", "월", "화", "수", "목", "금", "토"};
    d.amDesignator = "오전";
    d.pmDesignator = "오후";
    d.dateSeparator = "-";
    d.shortDatePattern = "yyyy-MM-dd";
    d.longDatePattern = "yyyy'년' M'월' d'일' dddd";
    d.shortTimePattern = "tt h:mm";
    d.longTimePattern = "tt h:mm:ss";
    d.monthDayPattern = "M'월' d'일'";
    d.yearMonthPattern = "yyyy'년' M'월'";
    return std::make_unique<Culture>("ko", Numbers(".", ",", 1, 1), d);
}

std::unique_ptr<Culture> MakeZhHans()
{
    DateTimeFormatInfo d;
    d.monthNames = {"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"};
    d.abbreviatedMonthNames = NumberedMonths("月");
    d.dayNames = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    d.abbreviatedDayNames = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
    d.amDesignator = "上午";
    d.pmDesignator = "下午";
    d.shortDatePattern = "yyyy/M/d";
    d.longDatePattern = "yyyy'年'M'月'd'日'";
    d.shortTimePattern = "H:mm";
    d.longTimePattern = "H:mm:ss";
    d.monthDayPattern = "M'月'd'日'";
    d.yearMonthPattern = "yyyy'年'M'月'";
    return std::make_unique<Culture>("zh-Hans", Numbers(".", ",", 1, 1), d);
}

std::unique_ptr<Culture> MakeDeDe()
{
    DateTimeFormatInfo d;
    d.monthNames = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                    "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    d.abbreviatedMonthNames = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    d.dayNames = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    d.abbreviatedDayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    d.dateSeparator = ".";
    d.shortDatePattern = "dd.MM.yyyy";
    d.longDatePattern = "dddd, d. MMMM yyyy";
    d.shortTimePattern = "HH:mm";
    d.longTimePattern = "HH:mm:ss";
    d.monthDayPattern = "d. MMMM";
    d.yearMonthPattern = "MMMM yyyy";
    return std::make_unique<Culture>("de-DE", Numbers(",", ".", 0, 0), d);
}

std::unique_ptr<Culture> MakeEsEs()
{
    DateTimeFormatInfo d;
    d.monthNames = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                    "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
    d.abbreviatedMonthNames = {"ene.", "feb.", "mar.",  "abr.", "may.", "jun.",
                               "jul.", "ago.", "sept.", "oct.", "nov.", "dic."};
    d.dayNames = {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"};
    d.abbreviatedDayNames = {"dom.", "lun.", "mar.", "mié.", "jue.", "vie.", "sáb."};
    d.amDesignator = "a. m.";
    d.pmDesignator = "p. m.";
    d.shortDatePattern = "dd/MM/yyyy";
    d.longDatePattern = "dddd, d 'de' MMMM 'de' yyyy";
    d.shortTimePattern = "H:mm";
    d.longTimePattern = "H:mm:ss";
    d.monthDayPattern = "d 'de' MMMM";
    d.yearMonthPattern = "MMMM 'de' yyyy";
    return std::make_unique<Culture>("es-ES", Numbers(",", ".", 0, 0), d);
}

std::unique_ptr<Culture> MakeFrFr()
{
    DateTimeFormatInfo d;
    d.monthNames = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                    "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
    d.abbreviatedMonthNames = {"janv.", "févr.", "mars",  "avr.", "mai",  "juin",
                               "juil.", "août",  "sept.", "oct.", "nov.", "déc."};
    d.dayNames = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};
    d.abbreviatedDayNames = {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."};
    d.shortDatePattern = "dd/MM/yyyy";
    d.longDatePattern = "dddd d MMMM yyyy";
    d.shortTimePattern = "HH:mm";
    d.longTimePattern = "HH:mm:ss";
    d.monthDayPattern = "d MMMM";
    d.yearMonthPattern = "MMMM yyyy";
    // French groups digits with a no-break space.
    return std::make_unique<Culture>("fr-FR", Numbers(",", "\u00A0", 0, 0), d);
}

std::unique_ptr<Culture> MakeItIt()
{
    DateTimeFormatInfo d;
    d.monthNames = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                    "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
    d.abbreviatedMonthNames = {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"};
    d.dayNames = {"domenica", "lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato"};
    d.abbreviatedDayNames = {"dom", "lun", "mar", "mer", "gio", "ven", "sab"};
    d.shortDatePattern = "dd/MM/yyyy";
    d.longDatePattern = "dddd d MMMM yyyy";
    d.shortTimePattern = "HH:mm";
    d.longTimePattern = "HH:mm:ss";
    d.monthDayPattern = "d MMMM";
    d.yearMonthPattern = "MMMM yyyy";
    return std::make_unique<Culture>("it-IT", Numbers(",", ".", 1, 1), d);
}

struct Registry
{
    std::unique_ptr<Culture> invariant = MakeInvariant();
    std::array<std::unique_ptr<Culture>, 8> cultures = {MakeEnUs(), MakeJa(),   MakeKo(),   MakeZhHans(),
                                                        MakeDeDe(), MakeEsEs(), MakeFrFr(), MakeItIt()};
};

const Registry& Cultures()
{
    // Never destroyed: the log formats its time stamps with these tables, and the last entries
    // of a run (a store that cannot be saved at exit, say) are written by static destructors.
    static const Registry* registry = new Registry();
    return *registry;
}

std::atomic<const Culture*>& CurrentCulture()
{
    static std::atomic<const Culture*> current{Cultures().cultures[0].get()};
    return current;
}

std::string Normalised(std::string_view name)
{
    std::string result;
    for (const char c : name)
        result += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

} // namespace

Culture::Culture(std::string name, NumberFormatInfo number, DateTimeFormatInfo dateTime)
    : _name(std::move(name)), _number(std::move(number)), _dateTime(std::move(dateTime))
{
}

const Culture* Culture::Find(std::string_view name)
{
    const std::string key = Normalised(name);
    if (key.empty() || key == "invariant")
        return Cultures().invariant.get();
    struct Alias
    {
        const char* alias;
        const char* name;
    };
    static constexpr Alias kAliases[] = {{"en", "en-us"},      {"ja-jp", "ja"},      {"ko-kr", "ko"},
                                         {"zh", "zh-hans"},    {"zh-cn", "zh-hans"}, {"zh-hans-cn", "zh-hans"},
                                         {"zh-sg", "zh-hans"}, {"de", "de-de"},      {"es", "es-es"},
                                         {"fr", "fr-fr"},      {"it", "it-it"}};
    std::string wanted = key;
    for (const Alias& alias : kAliases)
        if (key == alias.alias)
            wanted = alias.name;
    for (const auto& culture : Cultures().cultures)
        if (Normalised(culture->Name()) == wanted)
            return culture.get();
    return nullptr;
}

const Culture& Culture::Get(std::string_view name)
{
    const Culture* culture = Find(name);
    return culture != nullptr ? *culture : EnUs();
}

const Culture& Culture::Invariant() { return *Cultures().invariant; }

const Culture& Culture::EnUs() { return *Cultures().cultures[0]; }

const Culture& Culture::Current() { return *CurrentCulture().load(std::memory_order_acquire); }

void Culture::SetCurrent(const Culture& culture) { CurrentCulture().store(&culture, std::memory_order_release); }

bool Culture::SetCurrent(std::string_view name)
{
    const Culture* culture = Find(name);
    if (culture == nullptr)
        return false;
    SetCurrent(*culture);
    return true;
}

} // namespace engine
