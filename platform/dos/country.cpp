// DosQueryCtryInfo from the host locale: date order and separators from
// LC_TIME, thousands and decimal separators from LC_NUMERIC, currency from
// LC_MONETARY, the country code from LC_TELEPHONE.
#include <algorithm>
#include <climits>
#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <string>

#include "bsedos.h"
#include "bseerr.h"

namespace os2::dos {
namespace {

constexpr ULONG kCodePage = 1208;
constexpr ULONG kDefaultCountry = 1;

// The format with the composite conversions (%D, %F, %T, %R) written out.
std::string expand(std::string format) {
    static const std::pair<const char *, const char *> composites[] = {
        {"%D", "%m/%d/%y"}, {"%F", "%Y-%m-%d"}, {"%T", "%H:%M:%S"}, {"%R", "%H:%M"}, {"%r", "%I:%M:%S %p"}};
    for (auto [from, to] : composites) {
        // Each search restarts at the beginning; it ends because no replacement contains the
        // composite it replaces.
        for (size_t pos; (pos = format.find(from)) != std::string::npos;) format.replace(pos, 2, to);
    }
    return format;
}

// The first character between two conversions of a format, or `fallback`.
void separatorOf(const std::string &format, char out[2], char fallback) {
    out[0] = fallback;
    out[1] = '\0';
    size_t first = format.find('%');
    if (first == std::string::npos || first + 2 >= format.size()) return;
    // Skips the '%' and its letter: in "%m/%d/%y" the first conversion is at 0, so the separator
    // is the '/' at 2.
    size_t pos = first + 2;
    // A space, a non-ASCII byte or a directly following conversion leaves the fallback in place.
    if (format[pos] != '%' && static_cast<unsigned char>(format[pos]) < 0x80 && format[pos] != ' ') out[0] = format[pos];
}

// Answers 0 for month first, 1 for day before month, 2 for year, month, day. A conversion that is
// absent is at npos, the largest size_t, and so sorts last. "%Y-%m-%d" has its year at 0, month at
// 3 and day at 6, which gives 2.
ULONG dateOrder(const std::string &format) {
    auto at = [&](char c) { return format.find(std::string("%") + c); };
    size_t day = std::min(at('d'), at('e'));
    size_t month = std::min(at('m'), std::min(at('b'), at('B')));
    size_t year = std::min(at('y'), at('Y'));
    if (year < month && month < day) return 2;
    if (day < month) return 1;
    return 0;
}

// Copies all of `text` or nothing; clearing the field first supplies the terminator in both cases.
void copyText(char *out, size_t room, const char *text) {
    std::memset(out, 0, room);
    size_t n = std::strlen(text);
    if (n >= room) n = 0;  // cut UTF-8 would be garbage: leave it empty
    std::memcpy(out, text, n);
}

}  // namespace
}  // namespace os2::dos

using namespace os2::dos;

extern "C" APIRET APIENTRY DosQueryCtryInfo(ULONG cb, PCOUNTRYCODE pcc, PCOUNTRYINFO pci, PULONG pcbActual) {
    if (!pcc || !pci || !pcbActual) return ERROR_INVALID_PARAMETER;
    // The empty name selects the locale set in the environment. A separate locale object leaves
    // the process's own locale unchanged, and "C" steps in when the environment's cannot be
    // loaded.
    locale_t loc = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
    if (!loc) loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (!loc) return ERROR_NOT_ENOUGH_MEMORY;

    // Filled locally, so the caller's buffer stays untouched when the request is refused below.
    COUNTRYINFO info{};
    const char *prefix = nl_langinfo_l(_NL_TELEPHONE_INT_PREFIX, loc);
    info.country = prefix && *prefix ? static_cast<ULONG>(std::strtoul(prefix, nullptr, 10)) : kDefaultCountry;
    // A prefix that does not start with a number parses as 0, which callers use to mean "the
    // current country".
    if (info.country == 0) info.country = kDefaultCountry;
    // Only the host's own country and this one code page can be asked for; 0 in either field
    // accepts whatever is current.
    if ((pcc->country != 0 && pcc->country != info.country) || (pcc->codepage != 0 && pcc->codepage != kCodePage)) {
        freelocale(loc);
        return ERROR_INVALID_PARAMETER;
    }
    info.codepage = kCodePage;

    std::string date = expand(nl_langinfo_l(D_FMT, loc));
    std::string time = expand(nl_langinfo_l(T_FMT, loc));
    info.fsDateFmt = dateOrder(date);
    separatorOf(date, info.szDateSeparator, '/');
    separatorOf(time, info.szTimeSeparator, ':');
    // This relies on expand having turned "%r" into a format with a visible "%I".
    info.fsTimeFmt = time.find("%I") != std::string::npos ? 0 : 1;

    const char *thousands = nl_langinfo_l(THOUSEP, loc);
    copyText(info.szThousandsSeparator, sizeof info.szThousandsSeparator, thousands && *thousands ? thousands : ",");
    // A separator too long for its field was left empty by copyText, so the default is needed a
    // second time.
    if (info.szThousandsSeparator[0] == '\0') copyText(info.szThousandsSeparator, 2, ",");
    const char *decimal = nl_langinfo_l(RADIXCHAR, loc);
    copyText(info.szDecimal, sizeof info.szDecimal, decimal && *decimal ? decimal : ".");
    if (info.szDecimal[0] == '\0') copyText(info.szDecimal, 2, ".");
    // List items need a separator distinct from the decimal sign: a decimal comma gives ';'.
    copyText(info.szDataSeparator, sizeof info.szDataSeparator, info.szDecimal[0] == ',' ? ";" : ",");

    const char *currency = nl_langinfo_l(CRNCYSTR, loc);
    if (currency && *currency) {
        // A leading '-' puts the symbol before the value, '+' after it.
        if (currency[0] == '+') info.fsCurrencyFmt |= 0x01;
        copyText(info.szCurrency, sizeof info.szCurrency, currency + 1);
    }
    char spaced = nl_langinfo_l(__P_SEP_BY_SPACE, loc)[0];
    // Combines with the position bit: a symbol after the value and set off by a space gives 0x03.
    if (spaced == 1 || spaced == 2) info.fsCurrencyFmt |= 0x02;
    char digits = nl_langinfo_l(__FRAC_DIGITS, loc)[0];
    // CHAR_MAX is how a locale says it specifies no digit count.
    info.cDecimalPlace = digits == CHAR_MAX ? 2 : static_cast<UCHAR>(digits);
    // The strings from nl_langinfo_l belong to `loc`, so it is freed only after the last one is
    // read.
    freelocale(loc);

    ULONG n = cb < sizeof info ? cb : static_cast<ULONG>(sizeof info);
    std::memcpy(pci, &info, n);
    *pcbActual = n;
    return NO_ERROR;
}
