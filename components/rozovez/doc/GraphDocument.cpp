#include "components/rozovez/doc/GraphDocument.h"

#include <cmath>
#include <limits>
#include <vector>

#include "commonkit/xml/XMLData.h"
#include "commonkit/xml/XMLText.h"
#include "platform/Conversions.h"
#include "platform/Files.h"

namespace rozovez {

namespace {

constexpr const char* kCrLf = "\r\n";

std::string Attr(const std::string& name, const std::string& value) {
    return name + "=\"" + commonkit::xmltext::EscapeAttribute(value) + "\"";
}

std::string Item(int depth, const std::string& first, const std::string& second) {
    return std::string(depth, '\t') + "<item " + first + " " + second + "/>";
}

std::string IdText(int depth, const std::string& id, const std::string& text) {
    return Item(depth, Attr("id", id), Attr("text", text));
}

std::string Parts(Position3D& p, bool withZ) { return p.X() + ";" + p.Y() + (withZ ? ";" + p.Z() : ""); }

std::string Angle(float value) {
    std::string text = platform::FormatSingle(value);
    for (char& c : text)
        if (c == ',') c = '.';
    return text;
}

// A colour text read by the leading-number rule and rounded; outside the 32-bit range it reads 0.
std::int32_t ColorValue(const std::string& text) {
    const double v = platform::RoundHalfEven(platform::Val(text));
    if (!std::isfinite(v) || v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(v);
}

std::vector<std::string> SplitAt(const std::string& text, char delimiter) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(delimiter, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

std::string Attribute(commonkit::XMLTagData& tag, const char* name) {
    const auto* list = tag.AttributesIfAny();
    return list ? list->CaptionFromKey(name) : std::string();
}

void ReadGraph(commonkit::XMLTagData& tag, GraphSettings& graph) {
    const auto& children = tag.Container();
    if (!children) return;
    for (std::size_t i = 1; i <= children->Count(); ++i) {
        const auto item = children->Item(static_cast<long long>(i));
        if (!item) continue;
        const std::string id = Attribute(*item, "id");
        const std::string value = Attribute(*item, "text");
        if (id == "ordindex") {
            if (value == "0") graph.Ordinate("x=");
            else if (value == "1") graph.Ordinate("y=");
            else if (value == "2") graph.Ordinate("z=");
        } else if (id == "TextFormula") {
            graph.TextFormula(value);
        } else if (id == "begin" || id == "ends") {
            Position3D& p = id == "begin" ? *graph.BeginCoord() : *graph.EndCoord();
            const auto parts = SplitAt(value, ';');
            p.X(parts[0]);
            if (parts.size() >= 2) p.Y(parts[1]);
            if (parts.size() >= 3) p.Z(parts[2]);
        } else if (id == "IStep") {
            graph.Trace()->X(value);
        } else if (id == "IStepY") {
            graph.Trace()->Y(value);
        } else if (id == "IStepZ") {
            graph.Trace()->Z(value);
        } else if (id == "ForeColor") {
            graph.ForeColor(ColorValue(value));
        } else if (id == "RotateX") {
            graph.Rotate(static_cast<float>(platform::Val(value)));
        } else if (id == "RotateY") {
            graph.RotateY(static_cast<float>(platform::Val(value)));
        } else if (id == "Tilt") {
            graph.Tilt(static_cast<float>(platform::Val(value)));
        }
    }
}

void ReadField(commonkit::XMLTagData& tag, SquareSettings& field, const std::filesystem::path& folder,
               const PictureReader& readPicture) {
    field.NameOf(Attribute(tag, "id"));
    const std::string type = Attribute(tag, "type");
    if (type == "3D") field.TypeOfSquare(1);
    const auto& children = tag.Container();
    if (!children) return;
    for (std::size_t i = 1; i <= children->Count(); ++i) {
        const auto child = children->Item(static_cast<long long>(i));
        if (!child) continue;
        if (child->TagName() != "item") {
            const auto& graphs = child->Container();
            if (!graphs) continue;
            for (std::size_t g = 1; g <= graphs->Count(); ++g) {
                const auto graphTag = graphs->Item(static_cast<long long>(g));
                if (!graphTag || graphTag->TagName() != "graph") continue;
                auto graph = std::make_shared<GraphSettings>();
                ReadGraph(*graphTag, *graph);
                field.Add(std::move(graph));
            }
            continue;
        }
        const std::string id = Attribute(*child, "id");
        const std::string value = Attribute(*child, "text");
        if (id == "BackColor") {
            field.BackColor(ColorValue(value));
        } else if (id == "Picture") {
            std::shared_ptr<Picture> picture;
            // Only a bare name beside the document: a document cannot reach into other folders.
            if (SafePictureName(value) && readPicture) {
                std::error_code ec;
                const auto file = folder / value;
                if (std::filesystem::is_regular_file(file, ec)) picture = readPicture(file);
            }
            field.Picture(picture ? picture : std::make_shared<Picture>());
        } else if (id == "begin" || id == "ends") {
            Position3D& p = id == "begin" ? *field.Begin() : *field.Ends();
            const auto parts = SplitAt(value, ';');
            p.X(parts[0]);
            if (parts.size() >= 2) p.Y(parts[1]);
            if (parts.size() == 3) p.Z(parts[2]);
        }
    }
}

}  // namespace

std::string StringFieldType(std::int32_t type) { return type == 0 ? "2D" : type == 1 ? "3D" : ""; }

std::int16_t OrdinateIndex(const std::string& ordinate) {
    if (ordinate == "y=") return 1;
    if (ordinate == "z=") return 2;
    return 0;
}

bool SafePictureName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

std::string GraphDocumentText(SquareCollections& squares) {
    std::string out = "<?xml version=\"1.0\"?>";
    out += kCrLf;
    if (squares.Count() == 0) return out;
    out += "<document " + Attr("type", "VuzuzOvidoda") + ">";
    for (std::size_t f = 1; f <= squares.Count(); ++f) {
        const auto field = squares.Item(static_cast<long long>(f));
        if (!field) continue;
        out += kCrLf;
        out += "\t<field " + Attr("id", field->NameOf()) + " " + Attr("type", StringFieldType(field->TypeOfSquare())) + ">";
        const bool withZ = field->TypeOfSquare() != 0;
        out += kCrLf + IdText(2, "BackColor", std::to_string(field->BackColor()));
        out += kCrLf + IdText(2, "Picture", field->NameOf() + ".bmp");
        out += kCrLf + Item(2, Attr("text", Parts(*field->Begin(), withZ)), Attr("id", "begin"));
        out += kCrLf + Item(2, Attr("text", Parts(*field->Ends(), withZ)), Attr("id", "ends"));
        out += kCrLf;
        if (field->Count() > 0) {
            out += "\t\t<graphs>";
            for (std::size_t g = 1; g <= field->Count(); ++g) {
                const auto graph = field->GraphList(static_cast<long long>(g));
                if (!graph) continue;
                out += kCrLf + std::string("\t\t\t<graph>");
                const std::pair<const char*, std::string> items[] = {
                    {"ordindex", std::to_string(OrdinateIndex(graph->Ordinate()))},
                    {"TextFormula", graph->TextFormula()},
                    {"begin", Parts(*graph->BeginCoord(), true)},
                    {"ends", Parts(*graph->EndCoord(), true)},
                    {"IStep", graph->Trace()->X()},
                    {"IStepY", graph->Trace()->Y()},
                    {"IStepZ", graph->Trace()->Z()},
                    {"RotateX", Angle(graph->Rotate())},
                    {"RotateY", Angle(graph->RotateY())},
                    // The tilt goes too, so a reopened surface keeps its view.
                    {"Tilt", Angle(graph->Tilt())},
                    {"ForeColor", std::to_string(graph->ForeColor())},
                };
                for (const auto& [id, text] : items) out += kCrLf + IdText(4, id, text);
                out += kCrLf + std::string("\t\t\t</graph>");
            }
            out += kCrLf + std::string("\t\t</graphs>");
        }
        // A field without graphs keeps an empty line where its graph list would be.
        out += kCrLf;
        out += "\t</field>";
    }
    out += kCrLf;
    out += "</document>";
    return out;
}

SaveResult SaveGraphDocument(SquareCollections& squares, const std::filesystem::path& path,
                             const PictureWriter& writePicture) {
    for (std::size_t f = 1; f <= squares.Count(); ++f) {
        const auto field = squares.Item(static_cast<long long>(f));
        if (field && !SafePictureName(field->NameOf() + ".bmp")) return {SaveOutcome::UnsafeName, field->NameOf()};
    }
    const std::filesystem::path folder = path.parent_path();
    for (std::size_t f = 1; f <= squares.Count(); ++f) {
        const auto field = squares.Item(static_cast<long long>(f));
        if (!field || field->Picture()->Empty()) continue;  // never drawn: nothing to keep
        const auto file = folder / (field->NameOf() + ".bmp");
        if (writePicture && !writePicture(*field->Picture(), file)) return {SaveOutcome::WriteFailed, file.string()};
    }
    if (!platform::WriteFileAtomic(path.string(), GraphDocumentText(squares)))
        return {SaveOutcome::WriteFailed, path.string()};
    return {};
}

std::shared_ptr<SquareCollections> OpenGraphDocument(const std::filesystem::path& path,
                                                     const PictureReader& readPicture, OpenFailure* why) {
    const auto fail = [why](OpenFailure::Kind kind, std::string detail) -> std::shared_ptr<SquareCollections> {
        if (why) *why = OpenFailure{kind, std::move(detail)};
        return nullptr;
    };
    commonkit::XMLData xml;
    try {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return fail(OpenFailure::Missing, {});
        if (!std::filesystem::is_regular_file(path, ec)) return fail(OpenFailure::NotAFile, {});
        if (!xml.LoadXML(path.string())) return fail(OpenFailure::Unreadable, xml.ErrorMessage());
    } catch (const std::exception& e) {
        return fail(OpenFailure::Unreadable, e.what());
    }
    auto squares = std::make_shared<SquareCollections>();
    const auto& top = xml.Container();
    const auto root = top ? top->Item(1) : nullptr;
    // A document without a root (an empty collection) opens as an empty collection.
    if (!root || !root->Container()) return squares;
    const std::filesystem::path folder = path.parent_path();
    const auto& fields = root->Container();
    for (std::size_t i = 1; i <= fields->Count(); ++i) {
        const auto tag = fields->Item(static_cast<long long>(i));
        if (!tag) continue;
        auto field = std::make_shared<SquareSettings>();
        ReadField(*tag, *field, folder, readPicture);
        squares->Add(std::move(field));
    }
    return squares;
}

}  // namespace rozovez
