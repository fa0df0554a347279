# Unity build: each target's sources compiled a batch at a time, as one translation unit per batch,
# so the precompiled header is loaded, and the inline code the sources share is compiled, once per
# batch rather than once per file (included last, after every target is defined).
#
# The sources of a batch share one translation unit: the names each keeps to itself (an anonymous
# namespace, static, a namespace-scope constant) and its file-scope using-directives, which hold for
# the sources after it. The files below define such a name that another source of their target
# defines too, or open a namespace whose names would clash; each is compiled on its own. A new clash
# shows as "redefinition of" or "is ambiguous" in <target>.dir/Unity/unity_<n>_cxx.cxx: rename the
# local helper, or add the file here (cmake/UnityClashes.py BUILD lists the clashing names of the
# tree). TALLIX_UNITY=OFF builds file by file.
option(TALLIX_UNITY "Compile each target's sources in batches (unity build)" ON)
set(TALLIX_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")
if(NOT TALLIX_UNITY)
  return()
endif()

set(_tallix_unity_alone
  commonkit/strings/StringTools.cpp
  commonkit/xml/XMLData_read.cpp
  components/fracto/gui/frmCalcMoreNum.cpp
  components/fracto/gui/frmFraction.cpp
  components/fracto/gui/frmSimpleNum.cpp
  components/fracto/lang/LoadLanguageTable.cpp
  components/fracto/tariffs/CallCost.cpp
  components/fracto/tariffs/TarifFile.cpp
  components/gridpad/gui/frmGraphPlot.cpp
  components/gridpad/mdb/AccessImporter.cpp
  components/gridpad/model/XDataBase_files.cpp
  components/mathtools/xml/XmlAssociation.cpp
  components/quickcalc/lang/LangQuickCalc.cpp
  components/rozovez/gui/frmGraphics.cpp
  components/rozovez/gui/frmRozovezSettings.cpp
  components/solver/gui/frmXResult.cpp
  components/solver/gui/frmXresults.cpp
  components/solver/lang/LoadLanguage.cpp
  numcore/bin256/BinNatural.cpp
  numcore/bin256/NumCoreBin_lists.cpp
  numcore/engine/Logarithms.cpp
  numcore/engine/NumCore_factorials.cpp
  numcore/engine/NumCore_text.cpp
  numcore/engine/NumCore_trig.cpp
  numcore/engine/PowerMath.cpp
  numcore/engine/Powers.cpp
  numcore/engine/PrimeSwing.cpp
  numcore/engine/SequenceProduct.cpp
  numcore/eval/Builtins_mode.cpp
  numcore/eval/EquationCalc.cpp
  numcore/eval/EquationCalc_poly.cpp
  numcore/eval/NormalText.cpp
  numcore/eval/ShortExact.cpp
  numcore/eval/ShownDigits.cpp
  # The transform's files but NaturalNtt.cpp keep the numcore batches as they were: a batch of
  # numcore/split/Splitting.cpp alone meets a false -Wstringop-overflow of GCC 12.
  numcore/kernel/NaturalNttBinary.cpp
  numcore/kernel/NaturalNttDecimal.cpp
  numcore/kernel/NaturalNttGarner.cpp
  numcore/poly/Polynom.cpp
  numcore/poly/Polynom_calculus.cpp
  numcore/poly/Polynom_simplify.cpp
  numcore/script/NumericValueOf.cpp
  numcore/script/ScriptCollections_files.cpp
  numcore/script/ScriptFiles.cpp
  panelkit/FunctionClasses.cpp
  panelkit/GroupPanel_calculate.cpp
  panelkit/GroupPanel_formula.cpp
  panelkit/HistoryText.cpp
  panelkit/PanelFile.cpp
  skinforge/gui/mdiMain.cpp
  tallixp/gui/MainDisplay.cpp
  tallixp/gui/frmSplash.cpp
  tallixp/numlist/gui/frmOpenSave.cpp
  tallixp/options/gui/frmOptions.cpp
  tallixp/skinwindow/gui/frmMainSkins_skin.cpp
  tallixp/skinwindow/gui/frmMenu_theme.cpp
  tallixp/skinwindow/gui/frmOpenSaveSkin.cpp
  tallixp/skinwindow/gui/frmProgressSkins.cpp
  tallixp/skinwindow/gui/frmSkins.cpp
  tests/commonkit/ErrorsControlTest.cpp
  tests/commonkit/LanguageTableTest.cpp
  tests/commonkit/RegistriesTest.cpp
  tests/numcore/BaseConversionTest.cpp
  tests/numcore/Bin256ListsTest.cpp
  tests/numcore/Bin256NumbersTest.cpp
  tests/numcore/CombinTest.cpp
  tests/numcore/EvalTableTest.cpp
  tests/numcore/FactorialTest.cpp
  tests/numcore/FinanceFormulaTest.cpp
  tests/numcore/KernelNaturalTest.cpp
  tests/numcore/LogsTest.cpp
  tests/numcore/MuchTest.cpp
  tests/numcore/PowersTest.cpp
  tests/numcore/ProbabilityFormulaTest.cpp
  tests/numcore/ReliabilityTest.cpp
  tests/numcore/ResumeStateTest.cpp
  tests/numcore/RootsTest.cpp
  tests/numcore/ScriptBlocksTest.cpp
  tests/numcore/StatsFormulaTest.cpp
  tests/numcore/SumTest.cpp
  tests/rozovez/Plot2DTest.cpp
  tests/skinkit/SkinReaderTest.cpp
  tests/tallixp/NumListCommandsTest.cpp
  tests/tallixp/PanelFileTest.cpp
  tests/tallixp_gui/SkinDialogsTest.cpp
  tests/tallixp_gui/SkinnedWindowTest.cpp
  tests/tallixp_gui/SmallDialogsTest.cpp
  winbridge/gui/ToolTipPopup.cpp
)
list(TRANSFORM _tallix_unity_alone PREPEND ${PROJECT_SOURCE_DIR}/)

tallix_compiled_targets(_tallix_unity_targets)
foreach(t IN LISTS _tallix_unity_targets)
  set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TALLIX_UNITY_BATCH})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A class of an included source that uses its file's anonymous namespace is no fault here.
    target_compile_options(${t} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
  endif()
  get_target_property(_dir ${t} SOURCE_DIR)
  get_target_property(_sources ${t} SOURCES)
  foreach(s IN LISTS _sources)
    cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${_dir} NORMALIZE OUTPUT_VARIABLE _abs)
    if(_abs IN_LIST _tallix_unity_alone)
      set_source_files_properties(${s} TARGET_DIRECTORY ${t} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endforeach()
