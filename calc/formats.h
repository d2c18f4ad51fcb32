#pragma once

#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <cstdint>
#include <optional>
#include <string>

// The interface's notations of formats and the office's, both ways.
namespace calc::formats {

// --- Colours: the course application's 56-colour palette ----------------------------------
// The palette index of an RGB colour: the first of the same colour, else the nearest.
std::int32_t ColorIndexOf(std::int32_t rgb);
// The colour of a palette index (1 to 56); none outside.
std::optional<std::int32_t> RgbOf(std::int32_t color_index);

// --- Borders -------------------------------------------------------------------------------
struct Line {
  std::int32_t line_style;  // xlContinuous, xlDash, ... or xlLineStyleNone
  std::int32_t weight;      // xlHairline, xlThin, xlMedium, xlThick
  std::int32_t color_index;
};
Line LineOf(const css::table::BorderLine2& border);
css::table::BorderLine2 BorderOf(const Line& line);

// --- Alignment -----------------------------------------------------------------------------
std::int32_t HorizontalOf(sal_Int32 hori_justify, sal_Int32 method);
// None for a value the office cannot show.
std::optional<sal_Int32> HoriJustifyOf(std::int32_t horizontal);
std::int32_t VerticalOf(sal_Int32 vert_justify);
std::optional<sal_Int32> VertJustifyOf(std::int32_t vertical);
// Degrees (1/100) and stacking as the interface's orientation.
std::int32_t OrientationOf(sal_Int32 rotate_angle, bool stacked);

// --- Number formats ------------------------------------------------------------------------
css::lang::Locale EnglishLocale();
// The format of a key in English notation ("General", "#,##0", "dd/mm/yyyy").
std::string EnglishCode(const css::uno::Reference<css::util::XNumberFormats>& formats,
                        sal_Int32 key);
// The same in the user's notation, as the course's application writes it ("Standard",
// "# ##0", "jj/mm/aaaa"): the office's own code with plain spaces and lower-case keywords.
std::string LocalCode(const css::uno::Reference<css::util::XNumberFormats>& formats, sal_Int32 key);
// The key of a code, added when new; a code the office cannot read fails with
// std::invalid_argument.
sal_Int32 KeyOfEnglish(const css::uno::Reference<css::util::XNumberFormats>& formats,
                       const std::string& code, const css::lang::Locale& document_locale);
sal_Int32 KeyOfLocal(const css::uno::Reference<css::util::XNumberFormats>& formats,
                     const std::string& code, const css::lang::Locale& document_locale);

}  // namespace calc::formats
