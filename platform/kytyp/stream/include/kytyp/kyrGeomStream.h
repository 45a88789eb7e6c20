// How geometry entries and the records they hold write themselves to an object stream and read
// themselves back.
//
// Each record is one version block (1.0) of plain items, so a later minor version can add fields
// that an older reader skips. A geometry entry item (tag 16) holds one block:
//   dword kind, dword colour, dword line type, dword line weight,
//   dword count of extended properties, per property dword id, bool is-text, dword or string,
//   then the held geometry by kind:
//     point, vertex: point;  line: two points;  infinite line, ray: point, vector;
//     arc: point centre, vector normal, vector reference, double radius, start, end angle;
//     elliptic arc: centre, major axis, minor axis, major and minor radius, start, end angle;
//     NURBS curve: dword degree, double array knots, point array control points, double array
//       weights (empty when not rational);
//     offset curve: the base curve as an entry item, vector normal, double distance,
//       bool same direction, matrix;
//     plane: point origin, vector u, vector v;  NURBS surface: dword degrees u and v, dword
//       control point counts u and v, point array, double arrays knots u, knots v, weights;
//     cylinder: point, vector, radius;  cone: point, vector, two radii;  torus: point, vector,
//       two radii;  sphere: point, radius;  triangle: three points;
//     mesh: point array, dword array of face indices;
//     polyline, text, hatch, arrow, dimension arrow: the record's own block (below);
//     repeated shape: the shape as an entry item, three doubles, the copies as a geometry array;
//     object-geometry reference: work id, matrix, dword flag.
// A reader fails (E_FAIL) on an unknown kind, a value that is not finite, arrays that do not
// agree, and entries nested deeper than 16.
#pragma once

#include "kytyp/IKyrStream.h"
#include "kytyp/KYRGeometry.h"

// kyrPline3d: bool closed, vector normal, point array vertices, double array (bulge, start
// width, end width) per vertex, dword array vertex data, double array real vertex data, double
// array vertex normals (0, 0, 0 where the vertex uses the polyline's normal).
HRESULT kyrSavePline(IKyrStream* stream, const kyrPline3d& pline);
HRESULT kyrLoadPline(IKyrStream* stream, kyrPline3d& pline);
// kyrText: string text, string style, point position, vector direction, dword horizontal and
// vertical alignment, doubles height, width factor, oblique, rotation, dword flags, dword index,
// double array values, vector normal, doubles width and extra.
HRESULT kyrSaveText(IKyrStream* stream, const kyrText& text);
HRESULT kyrLoadText(IKyrStream* stream, kyrText& text);
// kyrHatch: bool solid, string pattern, doubles angle, scale, spacing, bool double, dword pattern
// kind, dword background, point origin, dword loop count, each loop as a polyline block.
HRESULT kyrSaveHatch(IKyrStream* stream, const kyrHatch& hatch);
HRESULT kyrLoadHatch(IKyrStream* stream, kyrHatch& hatch);
// kyrArrow: point base, vector direction, dword code, doubles size and width.
HRESULT kyrSaveArrow(IKyrStream* stream, const kyrArrow& arrow);
HRESULT kyrLoadArrow(IKyrStream* stream, kyrArrow& arrow);
// kyrDimArrow: the arrow's fields, string block, bool flipped.
HRESULT kyrSaveDimArrow(IKyrStream* stream, const kyrDimArrow& arrow);
HRESULT kyrLoadDimArrow(IKyrStream* stream, kyrDimArrow& arrow);
// KyGeometryParam: work id target, work-id array path, dword sub-entity kind, int64 sub-entity
// index, work id second, doubles first and second value, dword kind.
HRESULT kyrWriteGeometryParam(IKyrStream* stream, const KyGeometryParam& param);
HRESULT kyrReadGeometryParam(IKyrStream* stream, KyGeometryParam& param);
