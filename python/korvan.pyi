# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

"""Cross-section properties of beams: korvan's calculations for Python.

Every dimension is in millimetres and may be a number or a NumPy array
(broadcast against the others). Results are korvan's single-precision
values: Python floats for numbers, float32 arrays for arrays.

Copyright (C) 2027 The KORVAN developers. Free software under the GNU General
Public License, version 3 or later (GPL-3.0-or-later), with NO WARRANTY.
"""

from typing import Any, Mapping, Optional, Sequence, Tuple, TypedDict, Union, overload

import numpy
import numpy.typing

__version__: str
__license__: str
steel_density: float

Number = Union[float, int]
Dimension = Union[Number, numpy.typing.ArrayLike]
Point = Tuple[float, float]

class DimensionEntry(TypedDict):
    name: str
    description: str
    required: bool

class ResultEntry(TypedDict):
    key: str
    label: str
    unit: str

class ShapeEntry(TypedDict):
    name: str
    alias: str
    family: str
    description: str
    dimensions: list[DimensionEntry]
    results: list[ResultEntry]

def shapes() -> list[ShapeEntry]:
    """Every shape in the order of korvan's menus."""

@overload
def compute(shape: str, *, check: bool = True, **dimensions: Number) -> dict[str, float]: ...
@overload
def compute(
    shape: str, *, check: bool = True, **dimensions: Dimension
) -> dict[str, Union[float, numpy.typing.NDArray[numpy.float32]]]: ...
def compute(shape: str, *, check: bool = True, **dimensions: Any) -> dict[str, Any]:
    """The results of a shape by their keys: compute("rohr", D=100, d=80)."""

@overload
def properties(
    shape: str, *, density: float = 7850, check: bool = True, **dimensions: Number
) -> dict[str, float]: ...
@overload
def properties(
    shape: str, *, density: float = 7850, check: bool = True, **dimensions: Dimension
) -> dict[str, Union[float, numpy.typing.NDArray[numpy.float32]]]: ...
def properties(shape: str, *, density: float = 7850, check: bool = True, **dimensions: Any) -> dict[str, Any]:
    """The geometric properties of the shape's exact outline by their keys."""

class TorsionResult(TypedDict):
    J: float
    W_t: Optional[float]
    y_m: float
    z_m: float
    I_w: float
    A_s_y: Optional[float]
    A_s_z: Optional[float]
    elements: int
    nodes: int
    change: float
    converged: bool

def torsion(shape: str, *, tolerance: float = 1e-05, check: bool = True, **dimensions: Number) -> TorsionResult:
    """Saint-Venant torsion of the shape's exact outline by finite elements.

    ValueError where the dimensions give no section or the section is too
    thin for the solver's largest mesh (400 000 triangles)."""

class Section:
    """A section: a shape by its dimensions, a rolled section or a polygon."""

    @property
    def title(self) -> str: ...
    @property
    def dimensions(self) -> dict[str, float]: ...
    @property
    def results(self) -> dict[str, float]: ...
    @property
    def properties(self) -> dict[str, float]: ...
    def torsion(self, tolerance: float = 1e-05) -> TorsionResult:
        """Saint-Venant torsion of the section's outline by finite elements."""
    def svg(self) -> str:
        """The SVG sheet of the section."""
    def _repr_svg_(self) -> str: ...

class StressPeak(TypedDict):
    value: float
    y: float
    z: float

class PointStresses(TypedDict):
    y: numpy.typing.NDArray[numpy.float64]
    z: numpy.typing.NDArray[numpy.float64]
    sigma: numpy.typing.NDArray[numpy.float64]
    tau_y: numpy.typing.NDArray[numpy.float64]
    tau_z: numpy.typing.NDArray[numpy.float64]
    tau: numpy.typing.NDArray[numpy.float64]
    sigma_v: numpy.typing.NDArray[numpy.float64]

class StressResult(TypedDict, total=False):
    sigma_max: StressPeak
    sigma_min: StressPeak
    tau_max: StressPeak
    sigma_v_max: StressPeak
    points: PointStresses

def stresses(
    section: Section,
    *,
    N: float = 0,
    V_y: float = 0,
    V_z: float = 0,
    M_x: float = 0,
    M_y: float = 0,
    M_z: float = 0,
    poisson: float = 0.3,
    at: Optional[numpy.typing.ArrayLike] = None,
    tolerance: float = 1e-05,
) -> StressResult:
    """The stresses [N/mm^2] of the section under internal forces: the peaks, and at the points of at."""

def section(name: str, *, check: bool = True, density: float = 7850, **dimensions: Number) -> Section:
    """A shape by its dimensions, or a rolled section by its designation ("IPE 200")."""

def sections(series: Optional[str] = None) -> list[str]:
    """The designations of the rolled sections, of one series or of all."""

def polygon(
    points: Sequence[Point], *, openings: Sequence[Sequence[Point]] = (), density: float = 7850, title: str = "polygon"
) -> Section:
    """A region of straight edges through the points (y, z) [mm], less the openings."""

class SizingResult(TypedDict):
    status: str
    value: Optional[float]
    dimensions: dict[str, float]
    values: dict[str, float]
    grid_value: float
    grid_index: int
    calculations: int
    scanned: bool
    message: str

def size(
    shape: str,
    size: str,
    requirements: Sequence[str],
    *,
    step: float = 1,
    low: Optional[float] = None,
    high: Optional[float] = None,
    max_calculations: int = 10000000,
    density: float = 7850,
    **dimensions: Number,
) -> SizingResult:
    """The smallest grid value of one dimension for which every requirement holds."""

class RolledMatch(TypedDict):
    designation: str
    values: dict[str, float]

class SeriesResult(TypedDict):
    status: str
    sections: list[RolledMatch]
    best: Optional[RolledMatch]
    message: str

def lightest(
    requirements: Sequence[str], *, series: Sequence[str] = (), density: float = 7850, all: bool = False
) -> SeriesResult:
    """The lightest rolled section that meets every requirement."""
