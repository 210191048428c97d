// The page: the shapes and their fields from the library, every answer from
// its evaluation (korvan_evaluate); the state lives in the address.
"use strict";
(async () => {
  const korvan = await createKorvan();
  const call = (name, ...args) => JSON.parse(korvan.ccall(name, "string", args.map((a) => typeof a === "number" ? "number" : "string"), args));
  const shapes = call("korvan_shapes");
  const byName = new Map(shapes.map((s) => [s.name, s]));
  const shapeSelect = document.getElementById("shape");
  const dimensions = document.getElementById("dimensions");
  const propertiesBox = document.getElementById("properties");
  const problems = document.getElementById("problems");
  for (const s of shapes) shapeSelect.add(new Option(`${s.name} (${s.alias})`, s.name));

  // The state in the address: #shape=rohr&D=20&d=10&properties=1.
  const readAddress = () => new URLSearchParams(location.hash.slice(1));
  const writeAddress = () => {
    const p = new URLSearchParams();
    p.set("shape", shapeSelect.value);
    for (const input of dimensions.querySelectorAll("input")) p.set(input.name, input.value);
    if (propertiesBox.checked) p.set("properties", "1");
    const hash = "#" + p.toString();
    if (location.hash !== hash) history.replaceState(null, "", hash);
  };

  const showFields = (shape, values) => {
    dimensions.replaceChildren();
    for (const d of shape.dimensions) {
      const div = document.createElement("div");
      div.className = "field";
      const label = document.createElement("label");
      label.htmlFor = "dim-" + d.name;
      label.textContent = d.name;
      const input = document.createElement("input");
      input.id = "dim-" + d.name;
      input.name = d.name;
      input.inputMode = "decimal";
      input.autocomplete = "off";
      input.value = values.get(d.name) ?? "";
      input.addEventListener("input", update);
      input.addEventListener("keydown", (event) => {
        if (event.key !== "Enter") return;
        const inputs = [...dimensions.querySelectorAll("input")];
        const next = inputs[inputs.indexOf(input) + 1];
        if (next) next.focus();
      });
      const note = document.createElement("small");
      note.textContent = d.description + " [mm]" + (d.required ? "" : " (may be left out)");
      div.append(label, " ", input, note);
      dimensions.append(div);
    }
  };

  const showValues = (table, values) => {
    table.replaceChildren();
    for (const v of values) {
      const row = table.insertRow();
      row.insertCell().textContent = v.key;
      const cell = row.insertCell();
      cell.dataset.key = v.key;
      cell.dataset.value = v.value;
      cell.textContent = v.text;
      row.insertCell().textContent = "[" + v.unit + "]";
    }
  };

  function update() {
    document.body.dataset.state = "busy";
    writeAddress();
    const shape = byName.get(shapeSelect.value);
    const inputs = [...dimensions.querySelectorAll("input")];
    const answer = call("korvan_evaluate", shape.name, inputs.map((i) => i.value.trim()).join("\n"), propertiesBox.checked ? 1 : 0);
    problems.replaceChildren();
    for (const i of inputs) i.removeAttribute("aria-invalid");
    if (answer.problem) {
      // The values of the last good input stay until the problem is mended.
      const alert = document.createElement("p");
      alert.setAttribute("role", "alert");
      alert.dataset.for = answer.problem.for;
      alert.textContent = answer.problem.message;
      problems.append(alert);
      const field = inputs.find((i) => i.name === answer.problem.for);
      if (field) {
        field.setAttribute("aria-invalid", "true");
        field.setAttribute("aria-describedby", "problem");
        alert.id = "problem";
      }
    } else {
      showValues(document.getElementById("results"), answer.results);
      showValues(document.getElementById("property-values"), answer.properties);
    }
    document.body.dataset.state = "ready";
  }

  const fromAddress = () => {
    const p = readAddress();
    const shape = byName.get(p.get("shape")) ?? shapes[1] ?? shapes[0];
    shapeSelect.value = shape.name;
    propertiesBox.checked = p.get("properties") === "1";
    showFields(shape, p);
    document.getElementById("results").replaceChildren();
    document.getElementById("property-values").replaceChildren();
    update();
  };
  shapeSelect.addEventListener("change", () => {
    showFields(byName.get(shapeSelect.value), new Map());
    document.getElementById("results").replaceChildren();
    document.getElementById("property-values").replaceChildren();
    update();
  });
  propertiesBox.addEventListener("change", update);
  window.addEventListener("hashchange", fromAddress);
  fromAddress();
})();
