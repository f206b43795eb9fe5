// The status line's texts and the pages' help lines.
// Each line, name and English default, becomes TranslationMainWindow::<Name>(language)
// (declared by texts/StatusTexts.h), looked up under the key "TranslationMainWindow.<Name>".
// Blanks inside the defaults are part of the texts. Included several times with
// QUILMET_TEXT defined differently: no include guard.

QUILMET_TEXT(MainLabelHelpMsg2, "View sample data in the Data tab.")
QUILMET_TEXT(MainLabelHelpMsg3, "Use the listboxes to select variables for analysis.  Click Calculate to run the procedure.")
QUILMET_TEXT(MainLabelHelpMsg4, "Click to view settings for creating a random sample.")
QUILMET_TEXT(MainLabelHelpMsg5, "Enter settings for creating a random sample.")
QUILMET_TEXT(MainLabelStatus11, "Ready")
QUILMET_TEXT(MainLabelStatus21, "Records")
QUILMET_TEXT(MainLabelStatus31, "Variables")
QUILMET_TEXT(MainLabelStatus12, "Explore Summary  -  See Output Log for Additional Statistics")
QUILMET_TEXT(MainLabelStatus13, "Pasting Data . . .")
QUILMET_TEXT(MainLabelStatus14, "Displaying data for columns")
QUILMET_TEXT(MainLabelStatus15, "thru")
QUILMET_TEXT(MainLabelStatus16, "Copying data . . .")
QUILMET_TEXT(MainLabelStatus17, "Ready- Results are available in the Output Log.")
QUILMET_TEXT(MainLabelStatus18, "Data Filter:  Select if")
QUILMET_TEXT(MainLabelStatus19, "Loading . . .")
QUILMET_TEXT(MainLabelStatus191, "Running . . .")
QUILMET_TEXT(MainLabelStatus192, "Saving . . .")
QUILMET_TEXT(MainLabelHelpMsg6, "Output Log is Empty")
QUILMET_TEXT(MainLabelHelpMsg7, "Click to show Options Panel.")
QUILMET_TEXT(MainLabelStatus22, "Ready- Click on chart to edit, save, or print.")
QUILMET_TEXT(MainLabelStatus20, "Ready- Results are displayed in the Data Spreadsheet.")
