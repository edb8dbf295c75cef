"""The table of speed figures."""
from dataclasses import dataclass


@dataclass
class Figure:
    """A measured value beside its upper limit, and beside what the peer measured where there is one."""
    name: str
    value: float
    limit: float
    unit: str
    peer: str = ""

    @property
    def met(self):
        return self.value <= self.limit


def print_table(figures):
    rows = [("figure", "measured", "target", "", "peer")]
    rows += [(figure.name, f"{figure.value:.4g} {figure.unit}", f"at most {figure.limit:.4g} {figure.unit}",
              "ok" if figure.met else "MISSED", figure.peer) for figure in figures]
    widths = [max(map(len, column)) for column in zip(*rows)]
    for row in rows:
        print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())
