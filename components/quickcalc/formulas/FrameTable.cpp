/*
 * Describes the calculator's input forms as data: each formula key has its group, tree text, frame
 * name, caption, controls and the targets that language texts go to. Build makes the list with Box
 * and ListBox for the controls, and with Geometry where the language items simply follow the order
 * of the controls; frames with another order are written out in full. The controls, labels and
 * targets are tied together by name alone, so a changed box name also changes the label name
 * derived from it. Frames hands out the one shared list, and FrameOf searches it by key.
 */
#include "components/quickcalc/formulas/FrameTable.h"

namespace quickcalc {

namespace {

// The label name is the box name with its first three letters exchanged: "txtPiR" gets "lblPiR".
// The name must have at least three characters, or substr throws.
ControlDef Box(const std::string& name, const std::string& caption, bool right = false) {
    return {ControlDef::Text, name, "lbl" + name.substr(3), caption, {}, right};
}

// With labelled false the label name is empty, and Geometry then reserves no language item for the
// list.
ControlDef ListBox(const std::string& name, const std::string& caption, std::vector<std::string> entries,
                   bool labelled = true) {
    return {ControlDef::List, name, labelled ? "lbl" + name.substr(3) : std::string(), caption, std::move(entries),
            false};
}

// A geometry frame whose items 2, 3, ... go to its labels in the order of its controls.
FrameDef Geometry(const std::string& key, const std::string& tree, const std::string& frame,
                  const std::string& caption, std::vector<ControlDef> controls) {
    FrameDef f{key, "Geometric", tree, frame, caption, std::move(controls), {}};
    // The loop reads f.controls because the parameter was moved from in the line above. The order
    // of the controls decides which item each label gets, so putting a box in between shifts the
    // texts of those after it.
    for (const auto& c : f.controls)
        if (!c.label.empty()) f.itemTargets.push_back(c.label);
    return f;
}

std::vector<FrameDef> Build() {
    std::vector<FrameDef> f;
    FrameDef pir = Geometry("PiR", "Окружность", "fraPiR", "Окружность",
                            {Box("txtPiR", "Радиус окружности:"),
                             ListBox("cboTypePiR", "Тип вычисления:", {"Площадь круга", "Периметр круга"})});
    // Geometry has already placed lblPiR and lblTypePiR as items 2 and 3, so the two list entries
    // become items 4 and 5. The number after "#" is the entry's 0-based position in the list.
    pir.itemTargets.insert(pir.itemTargets.end(), {"cboTypePiR#0", "cboTypePiR#1"});
    f.push_back(pir);
    // Four boxes give four labels, items 2 to 5, with the area last.
    f.push_back(Geometry("CircleIn", "Вписанная окружность", "fraCircleIn", "Радиус вписанной окружности",
                         {Box("txtSideAVpis", "Сторона A:"), Box("txtSideBVpis", "Сторона B:"),
                          Box("txtSideCVpis", "Сторона C:"), Box("txtSVpis", "Площадь:", true)}));
    f.push_back(Geometry("CircleOut", "Описанная окружность", "fraCircleOut", "Описанная окружность",
                         {Box("txtOpisSideA", "Сторона a:"), Box("txtOpisSideB", "Сторона b:"),
                          Box("txtOpisSideC", "Сторона c:"), Box("txtOpisS", "Площадь:", true)}));
    f.push_back(Geometry("SCube", "Площадь куба", "fraSCube", "Площадь куба",
                         {Box("txtSCubeR", "Укажите длину ребра куба:")}));
    // Written out because the targets are more than one label per item: some join a list entry and
    // a label with "|", which Geometry cannot produce.
    FrameDef line{"LineThree",
                  "Geometric",
                  "Прямоугольный треугольник",
                  "fraLineThree",
                  "Прямоугольный треугольник",
                  {ListBox("cboLineThreeType", "Вычисляем:", {"Гипотенуза", "Катет 1", "Катет 2"}),
                   Box("txtCatet1", "Катет 1:"), Box("txtCatet2", "Катет 2:")},
                  {"lblLineThreeType", "cboLineThreeType#0|lblCatet1", "cboLineThreeType#1|lblCatet2",
                   "cboLineThreeType#2"}};
    f.push_back(line);
    // The targets do not follow the controls here: the angle, number and action labels are items
    // 6, 7 and 8, while the controls stand in the order action, number, angle. Entries #0 to #3
    // follow as items 9 to 12. The angle box is spelled out as a whole because Box would name its
    // label "lblUgolVectors" instead of "lblAngleVectors".
    FrameDef vectors{"Vectors",
                     "Geometric",
                     "Векторы",
                     "fraVectors",
                     "Векторы",
                     {Box("txtVectorsX1", "X координата вектора A:"), Box("txtVectorsY1", "Y координата вектора A:"),
                      Box("txtVectorsX2", "X координата вектора B:"), Box("txtVectorsY2", "Y координата вектора B:"),
                      ListBox("cboActVectors", "Действие:",
                              {"Сложение", "Абсолютная величина", "Умножение вектора на число",
                               "Скалярное произведение векторов"}),
                      Box("txtNumVectors", "Число:"),
                      {ControlDef::Text, "txtUgolVectors", "lblAngleVectors", "Угол между векторами, градусов:", {},
                       true}},
                     {"lblVectorsX1", "lblVectorsY1", "lblVectorsX2", "lblVectorsY2", "lblAngleVectors",
                      "lblNumVectors", "lblActVectors", "cboActVectors#0", "cboActVectors#1", "cboActVectors#2",
                      "cboActVectors#3"}};
    f.push_back(vectors);
    // The slant height comes before the radius, so item 2 is its label and item 3 the radius
    // label.
    f.push_back(Geometry("SConus", "Площадь конуса", "fraSConus", "Площадь конуса",
                         {Box("txtSConusL", "Образующая конуса:"), Box("txtSConusR", "Радиус конуса:")}));
    // The tree text and the caption are separate strings and need not agree: here they differ in
    // "Объем" and "Объём".
    f.push_back(Geometry("VSphere", "Объем шара", "fraVSphere", "Объём шара", {Box("txtVSphereR", "Радиус шара:")}));
    f.push_back(Geometry("SLineParalip", "Площадь параллельного параллелепипеда", "fraSLineParalip",
                         "Площадь прямоугольного параллелепипеда",
                         {Box("txtSLineParalipA", "Длина:"), Box("txtSLineParalipB", "Ширина:"),
                          Box("txtSLineParalipC", "Высота:")}));
    // The key, the frame and the box are spelled in three different ways, and the label follows
    // the box as "lblVolumCubeR". Making one of them uniform would break the match with whatever
    // uses the present name.
    f.push_back(Geometry("VolumeCube", "Объем куба", "fraVolumeCub", "Объём куба",
                         {Box("txtVolumCubeR", "Длина ребра куба:")}));
    f.push_back(Geometry("VCilindre", "Объем цилиндра", "fraVCilindre", "Объём цилиндра",
                         {Box("txtVCilindreR", "Радиус цилиндра:"), Box("txtVCilindreH", "Высота цилиндра:")}));
    f.push_back(Geometry("SCilindre", "Площадь цилиндра", "fraSCilindre", "Площадь цилиндра",
                         {Box("txtSCilindreR", "Радиус цилиндра:"), Box("txtSCilindreH", "Высота цилиндра:")}));
    // The base is asked as a ready area, so this one frame serves a pyramid with any number of
    // sides.
    f.push_back(Geometry("VLinePiramide", "Объем пирамиды", "fraVLinePiramide", "Объём правильной пирамиды",
                         {Box("txtSVLinePiramide", "Площадь основания:"),
                          Box("txtHVLinePiramide", "Высота пирамиды:")}));
    f.push_back(Geometry("SBokPiramide", "Боковая площадь правильной пирамиды", "fraSBokPiramide",
                         "Боковая площадь правильной пирамиды",
                         {Box("txtSBokPiramideAp", "Апофема пирамиды:"),
                          Box("txtSBokPiramidePr", "Периметр основания:")}));
    // The boxes ending in R1 and R2 take the perimeters of the two bases, not radii.
    f.push_back(Geometry("SBokUcshPiramide", "Боковая площадь правильной усеченной пирамиды", "fraSBokUcshPiramide",
                         "Боковая площадь усеченной пирамиды",
                         {Box("txtSBokUcshPiramideR1", "Периметр первого основания:"),
                          Box("txtSBokUcshPiramideR2", "Периметр  второго основания:"),
                          Box("txtSBokUcshPiramideL", "Образующая усеченной пирамиды:")}));
    f.push_back(Geometry("SSphere", "Площадь шара", "fraSSphere", "Площадь шара", {Box("txtSSphereR", "Радиус:")}));
    // Here the two bases are given as areas, unlike the frame for the lateral area, which asks for
    // perimeters.
    f.push_back(Geometry("VUcshPiramide", "Объем правильной усеченной пирамиды", "fraVUcshPiramide",
                         "Объём правильной усеченной пирамиды",
                         {Box("txtVUcshPiramideS1", "Площадь - 1 усеченной пирамиды:"),
                          Box("txtVUcshPiramideS2", "Площадь - 2 усеченной пирамиды:"),
                          Box("txtVUcshPiramideH", "Высота усеченной пирамиды:")}));
    f.push_back(Geometry("SBokCilindre", "Боковая площадь цилиндра", "fraSBokCilindre", "Боковая площадь цилиндра",
                         {Box("txtSBokCilindreR", "Радиус цилиндра:"), Box("txtSBokCilindreH", "Высота цилиндра:")}));
    // The radius comes first and the slant height second, the reverse of SConus, so items 2 and 3
    // change places as well.
    f.push_back(Geometry("SBokConus", "Боковая площадь конуса", "fraSBokConus", "Боковая площадь конуса",
                         {Box("txtSBokConusR", "Радиус конуса:"), Box("txtSBokConusL", "Образующая конуса:")}));
    f.push_back(Geometry("SBokUschConus", "Боковая площадь усеченного конуса", "fraSBokUschConus",
                         "Боковая площадь усеченного конуса",
                         {Box("txtSBokUschConusR1", "Радиус 1:"), Box("txtSBokUschConusR2", "Радиус 2:"),
                          Box("txtSBokUschConusL", "Образующая:")}));
    f.push_back(Geometry("SUschConus", "Площадь усеченного конуса", "fraSUschConus", "Площадь усеченного конуса",
                         {Box("txtSUschConusR1", "Радиус 1:"), Box("txtSUschConusR2", "Радиус 2:"),
                          Box("txtSUschConusL", "Образующая:")}));
    // The third value is the height, while the two area frames of the truncated cone above ask for
    // the slant height.
    f.push_back(Geometry("VUschConus", "Объем усеченного конуса", "fraVUschConus", "Объём усеченного конуса",
                         {Box("txtVUschConusR1", "Радиус 1:"), Box("txtVUschConusR2", "Радиус 2:"),
                          Box("txtVUschConusH", "Высота:")}));
    f.push_back(Geometry("SSegmSphere", "Площадь шарового сегмента", "fraSSegmSphere", "Площадь шарового сегмента",
                         {Box("txtSSegmSphereR", "Радиус:"), Box("txtSSegmSphereH", "Высота:")}));
    f.push_back(Geometry("VSegmSphere", "Объем шарового сегмента", "fraVSegmSphere", "Объём шарового сегмента",
                         {Box("txtVSegmSphereR", "Радиус:"), Box("txtVSegmSphereH", "Высота:")}));
    // The area needs the radius of the sphere and that of the sector; the volume frame after it
    // manages with the sphere's radius and the height.
    f.push_back(Geometry("SSectSphere", "Площадь шарового сектора", "fraSSectSphere", "Площадь шарового сектора",
                         {Box("txtSSectSphereRSf", "Радиус шара:"), Box("txtSSectSphereRSc", "Радиус сектора:"),
                          Box("txtSSectSphereH", "Высота сегмента:")}));
    f.push_back(Geometry("VSectSphere", "Объем шарового сектора", "fraVSectSphere", "Объём шарового сектора",
                         {Box("txtVSectSphereR", "Радиус шара:"), Box("txtVSectSphereH", "Высота сегмента:")}));
    f.push_back(Geometry("SBokSloySphere", "Боковая площадь шарового слоя", "fraSBokSloySphere",
                         "Боковая площадь шарового слоя",
                         {Box("txtSBokSloySphereR", "Радиус шара:"), Box("txtSBokSloySphereH", "Высота слоя:")}));
    // The volume takes two radii and the height, whereas the lateral area above needs only the
    // sphere's radius and the height.
    f.push_back(Geometry("VBokSloySphere", "Объем шарового слоя", "fraVBokSloySphere", "Объём шарового слоя",
                         {Box("txtVBokSloySphereR1", "Радиус 1:"), Box("txtVBokSloySphereR2", "Радиус 2:"),
                          Box("txtVBokSloySphereH", "Высота слоя:")}));
    // Built without Geometry, which would set the group to "Geometric" and derive targets; this
    // frame has an empty target list. The three boxes start with the same caption, so only their
    // names tell them apart.
    f.push_back({"GravS",
                 "Phisics",
                 "Сила притяжения",
                 "fraGravity",
                 "Сила притяжения и гравитация",
                 {ListBox("cboGraviSType", "", {"Сила тяжести", "Вес тела", "Сила притяжения"}, false),
                  Box("txtGravSTp1", "Метка1"), Box("txtGravSTp2", "Метка1"), Box("txtGravSTp3", "Метка1")},
                 {}});
    // The order of the kinds has to match the columns of HeatTable, which are the entry number
    // plus 1: entry 1, melting, reads column 2. The substance list starts without entries.
    f.push_back({"CountJar",
                 "Phisics",
                 "Количество теплоты",
                 "fraCountJar",
                 "Количество теплоты",
                 {ListBox("cboCountJarType", "",
                          {"Теплота сгорания", "Теплота плавления", "Количество теплоты", "Теплота парообразования"},
                          false),
                  ListBox("cboCountJarVes", "Вещество:", {}), Box("txtCountJarTp1", "Метка1"),
                  Box("txtCountJarTp2", "Метка1"), Box("txtCountJarTp3", "Метка1")},
                 {}});
    return f;
}

}  // namespace

const std::vector<FrameDef>& Frames() {
    // Built on the first call and kept until the program ends, so references and the pointers from
    // FrameOf stay valid. The list is const, and callers share it.
    static const std::vector<FrameDef> frames = Build();
    return frames;
}

// The key must match exactly, including case; an unknown key gives null, which the caller has to
// check.
const FrameDef* FrameOf(const std::string& key) {
    for (const auto& f : Frames())
        if (f.key == key) return &f;
    return nullptr;
}

}  // namespace quickcalc
