#pragma once

#include <cstdint>

// The spreadsheet application's constants, as its type library numbers them.
namespace spreadsheet {

// The grid of a worksheet.
inline constexpr std::int32_t kRows = 65536;
inline constexpr std::int32_t kColumns = 256;

// Alignment and orientation.
inline constexpr std::int32_t xlGeneral = 1;
inline constexpr std::int32_t xlLeft = -4131;
inline constexpr std::int32_t xlCenter = -4108;
inline constexpr std::int32_t xlRight = -4152;
inline constexpr std::int32_t xlFill = 5;
inline constexpr std::int32_t xlJustify = -4130;
inline constexpr std::int32_t xlCenterAcrossSelection = 7;
inline constexpr std::int32_t xlDistributed = -4117;
inline constexpr std::int32_t xlTop = -4160;
inline constexpr std::int32_t xlBottom = -4107;
inline constexpr std::int32_t xlHorizontal = -4128;
inline constexpr std::int32_t xlVertical = -4166;
inline constexpr std::int32_t xlUpward = -4171;
inline constexpr std::int32_t xlDownward = -4170;

// Border indices. The legacy xlLeft, xlRight, xlTop and xlBottom name the four edges too.
inline constexpr std::int32_t xlDiagonalDown = 5;
inline constexpr std::int32_t xlDiagonalUp = 6;
inline constexpr std::int32_t xlEdgeLeft = 7;
inline constexpr std::int32_t xlEdgeTop = 8;
inline constexpr std::int32_t xlEdgeBottom = 9;
inline constexpr std::int32_t xlEdgeRight = 10;
inline constexpr std::int32_t xlInsideVertical = 11;
inline constexpr std::int32_t xlInsideHorizontal = 12;

// Line styles and weights.
inline constexpr std::int32_t xlNone = -4142;
inline constexpr std::int32_t xlLineStyleNone = -4142;
inline constexpr std::int32_t xlContinuous = 1;
inline constexpr std::int32_t xlDash = -4115;
inline constexpr std::int32_t xlDot = -4118;
inline constexpr std::int32_t xlDouble = -4119;
inline constexpr std::int32_t xlHairline = 1;
inline constexpr std::int32_t xlThin = 2;
inline constexpr std::int32_t xlMedium = -4138;
inline constexpr std::int32_t xlThick = 4;

// Colours and patterns.
inline constexpr std::int32_t xlColorIndexAutomatic = -4105;
inline constexpr std::int32_t xlAutomatic = -4105;
inline constexpr std::int32_t xlColorIndexNone = -4142;
inline constexpr std::int32_t xlPatternNone = -4142;
inline constexpr std::int32_t xlSolid = 1;
inline constexpr std::int32_t xlGray75 = -4126;
inline constexpr std::int32_t xlGray50 = -4125;
inline constexpr std::int32_t xlGray25 = -4124;

// Underline styles.
inline constexpr std::int32_t xlUnderlineStyleNone = -4142;
inline constexpr std::int32_t xlUnderlineStyleSingle = 2;
inline constexpr std::int32_t xlUnderlineStyleDouble = -4119;

// Check-box states.
inline constexpr std::int32_t xlOn = 1;
inline constexpr std::int32_t xlOff = -4146;
inline constexpr std::int32_t xlMixed = 2;

// Window states.
inline constexpr std::int32_t xlMaximized = -4137;
inline constexpr std::int32_t xlMinimized = -4140;
inline constexpr std::int32_t xlNormal = -4143;

// Comment indicators.
inline constexpr std::int32_t xlCommentIndicatorOnly = -1;
inline constexpr std::int32_t xlNoIndicator = 0;
inline constexpr std::int32_t xlCommentAndIndicator = 1;

// Command-bar positions.
inline constexpr std::int32_t msoBarLeft = 0;
inline constexpr std::int32_t msoBarTop = 1;
inline constexpr std::int32_t msoBarRight = 2;
inline constexpr std::int32_t msoBarBottom = 3;
inline constexpr std::int32_t msoBarFloating = 4;

// Shape types.
inline constexpr std::int32_t msoAutoShape = 1;
inline constexpr std::int32_t msoFormControl = 8;
inline constexpr std::int32_t msoLine = 9;
inline constexpr std::int32_t msoTextBox = 17;

// Built-in document properties, by index.
inline constexpr std::int32_t kPropertyLastPrintDate = 10;

}  // namespace spreadsheet
